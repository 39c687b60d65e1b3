// The board as a read leaves it: units packed into the first cells, highest rank first.
#pragma once

#include <vector>

// Sorts the first G_NemoTrainingCountMax cells into descending order (entries past them stay put),
// puts a unit of rank value 1 on an empty board, and takes the top rank as G_MaxRank. The board must
// hold at least that many cells.
void CompactBoard(std::vector<int>& grid);
