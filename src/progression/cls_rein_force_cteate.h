// Owns the reinforcement list: six permanent upgrades bought with money.
#pragma once

#include <vector>

#include "platform/engine/manager.h"
#include "platform/numeric/big_integer.h"

class ClsReinForceCteate : public engine::Manager<ClsReinForceCteate> {
  public:
    struct struReinForceList {
        int Kind = 0;
        int Level = 1;  // purchases made + 1
        BigInteger Value{0};
        int CondKind = 1;    // currency: 1 money, 2 red diamonds, 3 fragments
        BigInteger Cond{0};  // price of the next purchase
    };

    static inline const BigInteger DWait{2};
    static std::vector<struReinForceList> DefaultList();

    // Builds the panel rows; the panel itself comes with the reinforcement screen.
    void SetReinForce() {}

    std::vector<struReinForceList> LstReinForceData = DefaultList();
};
