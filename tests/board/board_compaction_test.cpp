/*
 * Feeds grids to CompactBoard, which changes them in place, and checks the packed order together
 * with the top rank it leaves in ClsData. Whole vectors are compared, so gaps, leftovers and
 * entries past cell 39 all count.
 */
#include <gtest/gtest.h>

#include <vector>

#include "board/board_compaction.h"
#include "state/cls_data.h"

namespace {

std::vector<int> Cells(std::vector<int> first, std::size_t size = 40) {
    first.resize(size, 0);
    return first;
}

TEST(BoardCompaction, PacksUnitsHighestFirstAndNeverLeavesTheBoardEmpty) {
    std::vector<int> longer = Cells({2, 0, 5}, 42);
    // This 6 is past cell 39, so it neither moves nor raises the expected top rank of 5.
    longer[40] = 6;
    std::vector<int> longerPacked = Cells({5, 2}, 42);
    longerPacked[40] = 6;
    const struct {
        const char* name;
        std::vector<int> read;
        std::vector<int> packed;
        int maxRank;
    } rows[] = {
        {"mixed", Cells({3, 0, 7, 7, 0}), Cells({7, 7, 3}), 7},
        {"empty board", Cells({}), Cells({1}), 1},
        {"top rank", Cells({0, 38, 1}), Cells({38, 1}), 38},
        {"entries past the cells stay put", longer, longerPacked, 5},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // 20 lies between the expected ranks, so the rows show the value being lowered (to 7) as
        // well as raised (to 38).
        ClsData::PlayGameInfo.G_MaxRank = 20;
        std::vector<int> grid = row.read;
        CompactBoard(grid);
        EXPECT_EQ(grid, row.packed);
        EXPECT_EQ(ClsData::PlayGameInfo.G_MaxRank, row.maxRank);
    }
}

}  // namespace
