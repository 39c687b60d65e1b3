// Owns the reinforcement list: six permanent upgrades bought with money, and the panel's rows.
#pragma once

#include <vector>

#include "platform/engine/manager.h"
#include "platform/numeric/big_integer.h"
#include "state/saved_records.h"

class ClsReinForce;

class ClsReinForceCteate : public engine::Manager<ClsReinForceCteate> {
  public:
    using struReinForceList = records::struReinForceList;

    static inline const BigInteger DWait{2};
    static std::vector<struReinForceList> DefaultList();

    // rows: the n-th registered row shows entry n
    void AddReinForceToList(ClsReinForce* script);
    // Every row shows its entry; run when a game starts, after the saves are read.
    void SetReinForce();
    // The panel opened: every row shows its entry afresh and keeps its button current.
    void SetStartIE();

    std::vector<ClsReinForce*> LstReinForceScript;
    std::vector<struReinForceList> LstReinForceData = DefaultList();
};
