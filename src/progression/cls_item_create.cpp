/*
 * Holds the upgrade list and hands each registered row its index. Positions matter: the row's
 * index picks the entry, and ClsItem finds the offline money entry by its kind number, so the
 * kinds must stay in list order.
 */
#include "progression/cls_item_create.h"

#include "progression/cls_item.h"
#include "state/guard.h"

std::vector<ClsItemCreate::struItemList> ClsItemCreate::DefaultList() {
    return {
        {0, 0, BigInteger(0), 2, BigInteger(100), -1},  // attack bonus
        {1, 0, BigInteger(0), 3, BigInteger(100), -1},  // money bonus
        {2, 0, BigInteger(0), 2, BigInteger(200), -1},  // critical damage
        {3, 0, BigInteger(0), 3, BigInteger(200), -1},  // critical chance
        {4, 0, BigInteger(0), 2, BigInteger(200), -1},  // attack speed
        {5, 0, BigInteger(0), 3, BigInteger(100), -1},  // offline money
    };
}

void ClsItemCreate::AddItemToList(ClsItem* script) {
    LstItemScript.push_back(script);
}

void ClsItemCreate::SetItem() {
    Guard("ClsItemCreate", "SetItem", [&] {
        for (std::size_t i = 0; i < LstItemScript.size(); ++i) LstItemScript[i]->SetItem(static_cast<int>(i));
    });
}

void ClsItemCreate::SetStartIE() {
    Guard("ClsItemCreate", "SetStartIE", [&] {
        for (std::size_t i = 0; i < LstItemScript.size(); ++i) {
            // Must come before the routine starts, as the button image is judged from the entry
            // SetItem loads.
            LstItemScript[i]->SetItem(static_cast<int>(i));
            LstItemScript[i]->StartCheckBtn();
        }
    });
}
