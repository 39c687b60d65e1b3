/*
 * Builds the default level-up table and drives the panel's rows, which must be registered in rank
 * order because a row's place in the list is the rank it is given.
 */
#include "progression/cls_nemo_level_up_create.h"

#include "progression/cls_nemo_level_up.h"
#include "state/guard.h"

std::vector<ClsNemoLevelUpCreate::struNemoLevelList> ClsNemoLevelUpCreate::DefaultList() {
    std::vector<struNemoLevelList> list(SRankCnt);
    for (int r = 0; r < SRankCnt; ++r) list[static_cast<std::size_t>(r)].Rank = r;
    return list;
}

void ClsNemoLevelUpCreate::AddnemoLevelUpToList(ClsNemoLevelUp* script) {
    LstnemoLevelUpScript.push_back(script);
}

void ClsNemoLevelUpCreate::SetNemoLevelUp() {
    Guard("ClsNemoLevelUpCreate", "SetNemoLevelUp", [&] {
        for (std::size_t r = 0; r < LstnemoLevelUpScript.size(); ++r)
            LstnemoLevelUpScript[r]->SetNemoLevelUp(static_cast<int>(r));
    });
}

// SetNemoLevelUp comes before StartCheckBtn in the loop, so a row knows its rank before its button
// check starts.
void ClsNemoLevelUpCreate::SetStartIE() {
    Guard("ClsNemoLevelUpCreate", "SetStartIE", [&] {
        for (std::size_t r = 0; r < LstnemoLevelUpScript.size(); ++r) {
            LstnemoLevelUpScript[r]->SetNemoLevelUp(static_cast<int>(r));
            LstnemoLevelUpScript[r]->StartCheckBtn();
        }
    });
}
