#include "app/panels/panel_parts.h"

namespace panels {

engine::GameObject& Place(engine::GameObject& parent, const std::string& name, engine::Vec3 at) {
    auto& child = parent.CreateChild(name);
    child.localPosition = at;
    return child;
}

ui::Label& LabelAt(engine::GameObject& parent, const std::string& name, engine::Vec3 at, float widthPx,
                   int fontSizePx) {
    return Place(parent, name, at)
        .AddBehaviour<ui::Label>(widthPx, static_cast<float>(fontSizePx) + 12.0f, fontSizePx);
}

}  // namespace panels
