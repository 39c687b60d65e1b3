/*
 * Builds the panel whose rows sell reinforcements and connects it to the ClsReinForceCteate
 * instance. The shared upgrade-panel composer calls ReinforceRow for its rows, and afterwards each
 * finished row's script is handed to that instance. The row count is read from the instance's data
 * list, so the instance must exist and its list must be filled before the panel is composed.
 */
#include "app/panels/reinforce_panel.h"

#include "app/panels/panel_parts.h"
#include "app/panels/upgrade_panel_parts.h"
#include "platform/engine/scene.h"
#include "progression/cls_rein_force.h"
#include "progression/cls_rein_force_cteate.h"

namespace panels {

namespace {

std::unique_ptr<engine::GameObject> ReinforceRow(engine::Scene& scene) {
    auto row = UpgradeRow(scene);
    auto& script = row->AddBehaviour<ClsReinForce>();
    FIELD_CHILD(script.SprReinforceKindImage, RowIcon, *row, {-280, 0, 0}, 70);
    FIELD_CHILD(script.LblValue, RowText, *row, {-32, 19, 0}, 396, 22);
    RowText(*row, "LblLevelCaption", {-195, -21, 0}, 70, 22).text = "Lv.";
    FIELD_CHILD(script.LblLevel, RowText, *row, {-150, -21, 0}, 80, 22);
    RowIcon(*row, "IconCond", {-70, -21, 0}, 30, "IconMoney");
    FIELD_CHILD(script.LblCond, RowText, *row, {50, -21, 0}, 220, 22);
    FIELD_CHILD(script.LblRestTime, RowText, *row, {215, -21, 0}, 60, 22);
    // The tap handler holds a reference to the row's own script, so it must not outlive the row;
    // the button sits on that same row.
    script._spr = BuyButton(*row, "SprReinforce", [&script](const engine::GameObject& tapped) {
                      script.OnClick(tapped);
                  }).GetBehaviour<ui::Sprite>();
    return row;
}

}  // namespace

engine::GameObject& ComposeReinforcePanel(engine::GameObject& parent, const std::string& name) {
    ClsReinForceCteate& owner = *ClsReinForceCteate::instance;
    const int rows = static_cast<int>(owner.LstReinForceData.size());
    const UpgradePanel made = ComposeUpgradePanel(parent, name, "LstReinForceData", ReinforceRow, rows);
    for (int i = 0; i < rows; ++i) owner.AddReinForceToList(made.list.Row(i).GetBehaviour<ClsReinForce>());
    return made.panel;
}

}  // namespace panels
