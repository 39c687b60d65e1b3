/*
 * Makes the named child objects the panels consist of. LabelAt and ButtonAt go through Place and
 * add one widget each; Caption adds a label to a button that already has its sprite.
 */
#include "app/panels/panel_parts.h"

#include <stdexcept>

#include "platform/ui/sprite.h"

namespace panels {

engine::GameObject& Place(engine::GameObject& parent, const std::string& name, engine::Vec3 at) {
    auto& child = parent.CreateChild(name);
    child.localPosition = at;
    return child;
}

ui::Label& LabelAt(engine::GameObject& parent, const std::string& name, engine::Vec3 at, float widthPx,
                   int fontSizePx, float heightPx) {
    // A height of zero or less means one line: a 28 pixel font gets 40.
    const float height = heightPx > 0 ? heightPx : static_cast<float>(fontSizePx) + 12.0f;
    return Place(parent, name, at).AddBehaviour<ui::Label>(widthPx, height, fontSizePx);
}

engine::GameObject& ButtonAt(engine::GameObject& parent, const std::string& name, engine::Vec3 at,
                             float widthPx, float heightPx, const std::string& image) {
    auto& button = Place(parent, name, at);
    button.AddBehaviour<ui::Sprite>(widthPx, heightPx, image.empty() ? name : image);
    return button;
}

ui::Label& Caption(engine::GameObject& button, int fontSizePx, float markPx) {
    const auto* art = button.GetBehaviour<ui::Sprite>();
    // The caption's width comes from the sprite, so the sprite must be added first.
    if (art == nullptr) throw std::logic_error(button.Name() + " has no art to put a caption on");
    constexpr float kMarginPx = 8;
    const float width = art->width - markPx - 2 * kMarginPx;
    // Shifted by half the mark to centre it in what is left. On a 200 wide button with a mark of
    // 70 the label is 114 wide, centred at 35, and spans -22 to 92.
    return LabelAt(button, "LblCaption", {markPx / 2, 0, 0}, width, fontSizePx);
}

}  // namespace panels
