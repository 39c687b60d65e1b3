// Owns the item list: six permanent upgrades bought with diamonds or fragments, and the panel's rows.
#pragma once

#include <vector>

#include "platform/engine/manager.h"
#include "state/saved_records.h"

class ClsItem;

class ClsItemCreate : public engine::Manager<ClsItemCreate> {
  public:
    using struItemList = records::struItemList;

    static std::vector<struItemList> DefaultList();

    // rows: the n-th registered row shows entry n
    void AddItemToList(ClsItem* script);
    // Every row shows its entry; run when a game starts, after the saves are read.
    void SetItem();
    // The panel opened: every row shows its entry afresh and keeps its button current.
    void SetStartIE();

    std::vector<ClsItem*> LstItemScript;
    std::vector<struItemList> LstItemData = DefaultList();
};
