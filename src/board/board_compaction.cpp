/*
 * Packs a freshly read board and takes G_MaxRank from cell 0, which holds the highest of the
 * sorted ranks once the sort has run.
 */
#include "board/board_compaction.h"

#include <algorithm>
#include <functional>

#include "board/battle_manager.h"
#include "state/cls_data.h"

static_assert(BattleManager::SRankCnt == records::kTopRankValue, "a saved board holds the table's ranks");

void CompactBoard(std::vector<int>& grid) {
    const auto first = grid.begin();
    std::sort(first, first + ClsData::G_NemoTrainingCountMax, std::greater<>());
    if (grid[0] == 0) grid[0] = 1;
    ClsData::PlayGameInfo.G_MaxRank = grid[0];
}
