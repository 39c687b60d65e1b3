// Owns the quest list: six lasting quests, one per statistic of the game, each at its level.
#pragma once

#include <vector>

#include "platform/engine/manager.h"

class ClsQuestCreate : public engine::Manager<ClsQuestCreate> {
  public:
    struct struQuestList {
        int Kind =
            0;  // 0 top rank, 1 top wave, 2 play time, 3 restarts, 4 units created, 5 rewards collected
        int Level = 1;  // from 1; a stored 0 counts as 1
    };

    static constexpr int QuestCount = 6;
    static std::vector<struQuestList> DefaultList();

    std::vector<struQuestList> LstQuestData = DefaultList();
};
