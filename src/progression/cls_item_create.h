// Owns the item list: six permanent upgrades bought with diamonds or fragments.
#pragma once

#include <vector>

#include "platform/engine/manager.h"
#include "platform/numeric/big_integer.h"

class ClsItemCreate : public engine::Manager<ClsItemCreate> {
  public:
    struct struItemList {
        int Kind = 0;
        int Level = 0;  // purchases made
        BigInteger Value{0};
        int CondKind = 2;  // currency: 1 money, 2 red diamonds, 3 fragments
        BigInteger Cond{0};
        int CoolTime = -1;  // -1 until the first purchase, then 30
    };

    static std::vector<struItemList> DefaultList();

    // Builds the panel rows; the panel itself comes with the item screen.
    void SetItem() {}

    std::vector<struItemList> LstItemData = DefaultList();
};
