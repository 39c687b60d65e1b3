/*
 * Builds the item list and registers its rows with ClsItemCreate. ComposeItemPanel passes ItemRow
 * as the row builder to the shared upgrade panel, then hands the ClsItem of each finished row to
 * the owner.
 */
#include "app/panels/item_panel.h"

#include "app/panels/panel_parts.h"
#include "app/panels/upgrade_panel_parts.h"
#include "platform/engine/scene.h"
#include "progression/cls_item.h"
#include "progression/cls_item_create.h"
#include "progression/item_event_click.h"

namespace panels {

namespace {

// Gets only the scene, so it cannot know which item the row will show; it just fills the script's
// fields with the row's widgets.
std::unique_ptr<engine::GameObject> ItemRow(engine::Scene& scene) {
    auto row = UpgradeRow(scene);
    auto& script = row->AddBehaviour<ClsItem>();
    FIELD_CHILD(script.Icon_, RowIcon, *row, {-280, 0, 0}, 70).Object().AddBehaviour<ItemEventClick>();
    FIELD_CHILD(script.LblValue, RowText, *row, {-32, 19, 0}, 396, 20);
    RowText(*row, "LblLevelCaption", {-195, -21, 0}, 70, 22).text = "Lv.";
    FIELD_CHILD(script.LblLevel, RowText, *row, {-150, -21, 0}, 80, 22);
    FIELD_CHILD(script.IconCond_, RowIcon, *row, {-70, -21, 0}, 30);
    FIELD_CHILD(script.LblCond, RowText, *row, {50, -21, 0}, 220, 22);
    // The callback holds the script by reference. Both belong to the same row, so the button must
    // not be moved to an object that outlives it.
    script._spr = BuyButton(*row, "SprItem", [&script](const engine::GameObject& tapped) {
                      script.OnClick(tapped);
                  }).GetBehaviour<ui::Sprite>();
    return row;
}

}  // namespace

engine::GameObject& ComposeItemPanel(engine::GameObject& parent, const std::string& name) {
    // ClsItemCreate must exist with LstItemData filled by now: the row count is read once, here.
    ClsItemCreate& owner = *ClsItemCreate::instance;
    const int rows = static_cast<int>(owner.LstItemData.size());
    const UpgradePanel made = ComposeUpgradePanel(parent, name, "LstItemData", ItemRow, rows);
    for (int i = 0; i < rows; ++i) owner.AddItemToList(made.list.Row(i).GetBehaviour<ClsItem>());
    return made.panel;
}

}  // namespace panels
