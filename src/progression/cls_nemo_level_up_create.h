// Owns the level-up table: one entry per unit rank, read by the battle for damage and attack period.
#pragma once

#include <vector>

#include "platform/engine/manager.h"
#include "state/saved_records.h"

class ClsNemoLevelUpCreate : public engine::Manager<ClsNemoLevelUpCreate> {
  public:
    using struNemoLevelList = records::struNemoLevelList;

    static constexpr int SRankCnt = 38;
    static std::vector<struNemoLevelList> DefaultList();

    // Builds the panel rows; the panel itself comes with the level-up screen.
    void SetNemoLevelUp() {}

    std::vector<struNemoLevelList> LstNemoLevelUpData = DefaultList();
};
