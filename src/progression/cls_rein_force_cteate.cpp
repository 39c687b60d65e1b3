/*
 * Supplies the starting entries of the six reinforcements and gives each registered row its
 * position in the list, which is the entry it shows and buys.
 */
#include "progression/cls_rein_force_cteate.h"

#include "progression/cls_rein_force.h"
#include "state/guard.h"

// An entry reads kind, level, value, price currency, price: attack starts at level 1 with value 1
// and costs 20000.
std::vector<ClsReinForceCteate::struReinForceList> ClsReinForceCteate::DefaultList() {
    return {
        {0, 1, BigInteger(1), 1, BigInteger(20000)},    // attack
        {1, 1, BigInteger(1), 1, BigInteger(20000)},    // money
        {2, 1, BigInteger(1), 1, BigInteger(5000000)},  // open cells
        {3, 1, BigInteger(1), 1, BigInteger(2500000)},  // pool capacity
        {4, 1, DWait, 1, BigInteger(5000000)},          // wait time
        {5, 1, BigInteger(1), 1, BigInteger(5000000)},  // creation rank
    };
}

void ClsReinForceCteate::AddReinForceToList(ClsReinForce* script) {
    LstReinForceScript.push_back(script);
}

void ClsReinForceCteate::SetReinForce() {
    Guard("ClsReinForceCteate", "SetReinForce", [&] {
        for (std::size_t i = 0; i < LstReinForceScript.size(); ++i)
            LstReinForceScript[i]->SetReinForce(static_cast<int>(i));
    });
}

void ClsReinForceCteate::SetStartIE() {
    Guard("ClsReinForceCteate", "SetStartIE", [&] {
        for (std::size_t i = 0; i < LstReinForceScript.size(); ++i) {
            // The entry is loaded before the button routine starts, since that routine prices from
            // the row's own copy.
            LstReinForceScript[i]->SetReinForce(static_cast<int>(i));
            LstReinForceScript[i]->StartCheckBtn();
        }
    });
}
