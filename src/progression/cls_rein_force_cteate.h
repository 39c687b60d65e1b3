// Owns the reinforcement list: six permanent upgrades bought with money.
#pragma once

#include <vector>

#include "platform/engine/manager.h"
#include "platform/numeric/big_integer.h"
#include "state/saved_records.h"

class ClsReinForceCteate : public engine::Manager<ClsReinForceCteate> {
  public:
    using struReinForceList = records::struReinForceList;

    static inline const BigInteger DWait{2};
    static std::vector<struReinForceList> DefaultList();

    // Builds the panel rows; the panel itself comes with the reinforcement screen.
    void SetReinForce() {}

    std::vector<struReinForceList> LstReinForceData = DefaultList();
};
