/*
 * Supplies the common skeleton of the shopping panels: a frame sized to its list, the row frames,
 * and the pieces put on a row. A panel's own file passes a row template to ComposeUpgradePanel,
 * and that template builds each row from UpgradeRow and the helpers here. The rows exist when the
 * call returns, so the caller can go through the list and wire them up.
 */
#include "app/panels/upgrade_panel_parts.h"

#include <algorithm>
#include <utility>

#include "app/effects/answers.h"
#include "app/panels/panel_parts.h"
#include "app/scene_layout.h"
#include "app/widgets/state_caption.h"
#include "platform/engine/scene.h"
#include "platform/ui/panel.h"
#include "platform/ui/sprite.h"
#include "platform/ui/tappable.h"

namespace panels {

namespace {

// Above the menu bar, over the lower part of the board, which cannot be tapped while shopping; as
// tall as its rows, at most nine rows and a bit, so that the purse stays in sight.
constexpr float kPanelBottom = layout::kLowerPanelsBottom;
constexpr float kPanelWidth = 700;
constexpr float kMaxListHeight = 880;
constexpr float kPanelMargin = 30;

}  // namespace

UpgradePanel ComposeUpgradePanel(engine::GameObject& parent, const std::string& name,
                                 const std::string& listName, ui::RowList::RowTemplate row, int count) {
    auto& panel = Place(parent, name);
    // Five rows give a list of 480 and a frame of 510; twelve would need 1152, so the list stops
    // at 880 and the frame at 910.
    const float listHeight = std::min(kRowHeight * static_cast<float>(count), kMaxListHeight);
    const float panelHeight = listHeight + kPanelMargin;
    // Raising the centre by half the height keeps the bottom edge fixed, so the panel grows
    // upwards only.
    auto& frame = Place(panel, name + "Frame", {0, kPanelBottom + panelHeight / 2, 0});
    frame.AddBehaviour<ui::Panel>(kPanelWidth, panelHeight);
    auto& list =
        Place(frame, listName).AddBehaviour<ui::RowList>(kRowWidth, listHeight, kRowHeight, std::move(row));
    list.SetCount(count);
    return {panel, list};
}

ui::Sprite& RowIcon(engine::GameObject& row, const std::string& name, engine::Vec3 at, float sizePx,
                    const std::string& image) {
    return Place(row, name, at).AddBehaviour<ui::Sprite>(sizePx, sizePx, image);
}

std::unique_ptr<engine::GameObject> UpgradeRow(engine::Scene& scene) {
    auto row = scene.NewObject("row");
    // Frames 8 px smaller than the row's pitch leave a gap of 8 px between neighbours.
    row->AddBehaviour<ui::Panel>(kRowWidth - 8, kRowHeight - 8);
    return row;
}

engine::GameObject& BuyButton(engine::GameObject& row, const std::string& name,
                              std::function<void(const engine::GameObject&)> onTap) {
    auto& button = ButtonAt(row, name, {kRowWidth / 2 - 90, 0, 0}, 150, 70, "UP04");
    button.AddBehaviour<ui::Tappable>(
        [onTap = std::move(onTap)](engine::GameObject& tapped) { onTap(tapped); });
    // The dereference here and the one below rely on ButtonAt having put a Sprite on the button.
    button.AddBehaviour<effects::PurchaseAnswer>(*button.GetBehaviour<ui::Sprite>());
    constexpr int kCaptionFont = 28;
    constexpr float kMarkPx = 44;
    button.AddBehaviour<StateCaption>(*button.GetBehaviour<ui::Sprite>(),
                                      Caption(button, kCaptionFont, kMarkPx));
    return button;
}

ui::Label& RowText(engine::GameObject& row, const std::string& name, engine::Vec3 at, float widthPx,
                   int fontSizePx) {
    // The position is the box's centre, so a label 300 wide at -60 starts its text at -210;
    // changing the width also shifts the start.
    auto& label = LabelAt(row, name, at, widthPx, fontSizePx);
    label.align = ui::Align::Left;
    return label;
}

}  // namespace panels
