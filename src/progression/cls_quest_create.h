// Owns the quest list: six lasting quests, one per statistic of the game, each at its level.
#pragma once

#include <vector>

#include "platform/engine/manager.h"
#include "state/saved_records.h"

class ClsQuestCreate : public engine::Manager<ClsQuestCreate> {
  public:
    using struQuestList = records::struQuestList;

    static constexpr int QuestCount = 6;
    static std::vector<struQuestList> DefaultList();

    std::vector<struQuestList> LstQuestData = DefaultList();
};
