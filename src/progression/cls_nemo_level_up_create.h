// Owns the level-up table: one entry per unit rank, read by the battle for damage and attack
// period, and the panel's rows.
#pragma once

#include <vector>

#include "platform/engine/manager.h"
#include "state/saved_records.h"

class ClsNemoLevelUp;

class ClsNemoLevelUpCreate : public engine::Manager<ClsNemoLevelUpCreate> {
  public:
    using struNemoLevelList = records::struNemoLevelList;

    static constexpr int SRankCnt = 38;
    static std::vector<struNemoLevelList> DefaultList();

    // rows: the n-th registered row shows rank n
    void AddnemoLevelUpToList(ClsNemoLevelUp* script);
    // Every row shows its rank; run when a game starts, after the saves are read.
    void SetNemoLevelUp();
    // The panel opened: every row shows its rank afresh and keeps its button current.
    void SetStartIE();

    std::vector<ClsNemoLevelUp*> LstnemoLevelUpScript;
    std::vector<struNemoLevelList> LstNemoLevelUpData = DefaultList();
};
