// Owns the item list: six permanent upgrades bought with diamonds or fragments.
#pragma once

#include <vector>

#include "platform/engine/manager.h"
#include "state/saved_records.h"

class ClsItemCreate : public engine::Manager<ClsItemCreate> {
  public:
    using struItemList = records::struItemList;

    static std::vector<struItemList> DefaultList();

    // Builds the panel rows; the panel itself comes with the item screen.
    void SetItem() {}

    std::vector<struItemList> LstItemData = DefaultList();
};
