/*
 * Builds the unit level-up list and registers its rows with ClsNemoLevelUpCreate. The shared
 * upgrade panel makes the rows through LevelUpRow; ComposeLevelUpPanel then gives each its rank
 * image and passes its script to the owner. ClsNemoLevelUpCreate's instance must exist before the
 * panel is composed.
 */
#include "app/panels/level_up_panel.h"

#include "app/panels/panel_parts.h"
#include "app/panels/upgrade_panel_parts.h"
#include "platform/engine/scene.h"
#include "platform/text/number_format.h"
#include "progression/cls_nemo_level_up.h"
#include "progression/cls_nemo_level_up_create.h"

namespace panels {

namespace {

// Fills the script's fields with the row's widgets. The builder is not told its rank, so whatever
// depends on the rank has to be set after the list is made.
std::unique_ptr<engine::GameObject> LevelUpRow(engine::Scene& scene) {
    auto row = UpgradeRow(scene);
    auto& script = row->AddBehaviour<ClsNemoLevelUp>();
    // No image yet: ComposeLevelUpPanel finds this sprite by name and sets it.
    RowIcon(*row, "SprNemoRankL", {-288, 9, 0}, 50);
    FIELD_CHILD(script.LblRank, LabelAt, *row, {-288, -29, 0}, 60, 15);
    FIELD_CHILD(script.LblName, RowText, *row, {-45, 19, 0}, 390, 22);
    RowText(*row, "LblLevelCaption", {-205, -21, 0}, 50, 22).text = "Lv.";
    FIELD_CHILD(script.LblLevel, RowText, *row, {-160, -21, 0}, 60, 22);
    RowIcon(*row, "IconAttact", {-105, -21, 0}, 30, "Sword01");
    FIELD_CHILD(script.LblAttact, RowText, *row, {-25, -21, 0}, 130, 22);
    RowIcon(*row, "IconMoney", {55, -21, 0}, 30, "IconMoney");
    FIELD_CHILD(script.LblMoney, RowText, *row, {135, -21, 0}, 130, 22);
    script._spr = BuyButton(*row, "SprNemoUP", [&script](const engine::GameObject& tapped) {
                      script.OnClick(tapped);
                  }).GetBehaviour<ui::Sprite>();
    return row;
}

}  // namespace

engine::GameObject& ComposeLevelUpPanel(engine::GameObject& parent, const std::string& name) {
    ClsNemoLevelUpCreate& owner = *ClsNemoLevelUpCreate::instance;
    const UpgradePanel made =
        ComposeUpgradePanel(parent, name, "LstNemoLevelUpData", LevelUpRow, ClsNemoLevelUpCreate::SRankCnt);
    for (int r = 0; r < ClsNemoLevelUpCreate::SRankCnt; ++r) {
        engine::GameObject& row = made.list.Row(r);
        // Rows count from 0 but the art counts from 1 with two digits, so row 0 shows
        // "Rank01_Clear".
        row.FindChild("SprNemoRankL")->GetBehaviour<ui::Sprite>()->imageName =
            "Rank" + text::FormatNumber(static_cast<std::int64_t>(r + 1), "00") + "_Clear";
        // Registered in row order, after the image is set, so the owner receives the scripts from
        // the lowest row index up.
        owner.AddnemoLevelUpToList(row.GetBehaviour<ClsNemoLevelUp>());
    }
    return made.panel;
}

}  // namespace panels
