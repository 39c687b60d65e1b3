#include "app/panels/quest_panel.h"

#include "app/effects/answers.h"
#include "app/panels/panel_parts.h"
#include "app/panels/upgrade_panel_parts.h"
#include "platform/engine/scene.h"
#include "platform/ui/sprite.h"
#include "platform/ui/tappable.h"
#include "progression/cls_quest.h"
#include "progression/cls_quest_create.h"

namespace panels {

namespace {

constexpr float kButtonX = kRowWidth / 2 - 70;

// The reward in a column at the left, the title and level over the progress, the button at the right.
std::unique_ptr<engine::GameObject> QuestRow(engine::Scene& scene) {
    auto row = UpgradeRow(scene);
    auto& script = row->AddBehaviour<ClsQuest>();
    FIELD_CHILD(script.LblRewardTitle, LabelAt, *row, {-275, 29, 0}, 90, 14);
    FIELD_CHILD(script.IconReward_, RowIcon, *row, {-275, 2, 0}, 34);
    FIELD_CHILD(script.LblReward, LabelAt, *row, {-275, -28, 0}, 96, 16);
    FIELD_CHILD(script.LblTitle, RowText, *row, {-60, 24, 0}, 300, 24);
    RowText(*row, "LblLevelCaption", {110, 24, 0}, 44, 22).text = "Lv.";
    FIELD_CHILD(script.LblLevel, RowText, *row, {160, 24, 0}, 56, 22);
    // Two lines under the title, for the longest rank names on both sides of the progress.
    FIELD_CHILD(script.LblCond, RowText, *row, {-10, -18, 0}, 400, 16).height = 40;
    auto& button = ButtonAt(*row, "SprQuest", {kButtonX, 0, 0}, 112, 76, "Wait061");
    button.AddBehaviour<ui::Tappable>([&script](engine::GameObject& tapped) { script.OnClick(tapped); });
    button.AddBehaviour<effects::ClaimAnswer>();
    script._spr = button.GetBehaviour<ui::Sprite>();
    return row;
}

}  // namespace

engine::GameObject& ComposeQuestPanel(engine::GameObject& parent, const std::string& name) {
    ClsQuestCreate& owner = *ClsQuestCreate::instance;
    const UpgradePanel made =
        ComposeUpgradePanel(parent, name, "LstQuestData", QuestRow, ClsQuestCreate::QuestCount);
    for (int i = 0; i < ClsQuestCreate::QuestCount; ++i)
        owner.AddQuestToList(made.list.Row(i).GetBehaviour<ClsQuest>());
    return made.panel;
}

}  // namespace panels
