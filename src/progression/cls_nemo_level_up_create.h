// Owns the level-up table: one entry per unit rank, read by the battle for damage and attack period.
#pragma once

#include <vector>

#include "platform/engine/manager.h"
#include "platform/numeric/big_integer.h"

class ClsNemoLevelUpCreate : public engine::Manager<ClsNemoLevelUpCreate> {
  public:
    struct struNemoLevelList {
        int Rank = 0;
        int Level = 0;
        BigInteger Life{0};
        BigInteger Attact{0};
        BigInteger Defence{0};
        BigInteger Money{0};  // price of the next level-up
    };

    static constexpr int SRankCnt = 38;
    static std::vector<struNemoLevelList> DefaultList();

    // Builds the panel rows; the panel itself comes with the level-up screen.
    void SetNemoLevelUp() {}

    std::vector<struNemoLevelList> LstNemoLevelUpData = DefaultList();
};
