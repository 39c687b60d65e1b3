/*
 * Compares each mark with the state it stands for and switches it only when the two differ, so an
 * unchanged frame makes no SetActive call.
 */
#include "app/panels/menu_marks.h"

#include "progression/cls_quest_create.h"
#include "state/cls_data.h"

namespace panels {

bool MenuMarks::QuestClaimable() {
    return ClsQuestCreate::instance != nullptr && ClsQuestCreate::instance->AnyClaimable();
}

// One slot at zero or below is enough: waits of 12, 0, 30 and 5 give true.
bool MenuMarks::RewardDue() {
    const auto& slots = ClsData::PlayAdInfo;
    for (const float rest : {slots.G_AD01WaitTimeRest, slots.G_AD02WaitTimeRest, slots.G_AD03WaitTimeRest,
                             slots.G_AD06WaitTimeRest})
        if (rest <= 0) return true;
    return false;
}

void MenuMarks::Update() {
    const bool quest = QuestClaimable();
    if (questMark_.ActiveSelf() != quest) questMark_.SetActive(quest);
    const bool reward = RewardDue();
    if (rewardMark_.ActiveSelf() != reward) rewardMark_.SetActive(reward);
}

}  // namespace panels
