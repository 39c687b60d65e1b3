// Small shared helpers: descending sort of the board values and child lookup by name.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/game_object.h"

class Com01 {
  public:
    // Exchange sort, highest first; equal values keep no identity (they are plain numbers).
    static void BsortDesc(std::vector<int>& array);
    // `source` itself or its first active descendant named so; none when there is none.
    static engine::GameObject* GetChildObj(engine::GameObject* source, const std::string& strName);
};
