#include "progression/cls_nemo_level_up_create.h"

std::vector<ClsNemoLevelUpCreate::struNemoLevelList> ClsNemoLevelUpCreate::DefaultList() {
    std::vector<struNemoLevelList> list(SRankCnt);
    for (int r = 0; r < SRankCnt; ++r) list[static_cast<std::size_t>(r)].Rank = r;
    return list;
}
