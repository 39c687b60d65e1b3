// Puts a whole loaded game in force: the state, the twelve save files and what the screen shows.
#pragma once

#include "shell/cloud_snapshots.h"

namespace loaded_game {

// Replaces every record and list, packs the board as a read does, recomputes the prices and
// rewards, and writes all twelve save files. A running game is then rebuilt from it: the board and
// its units, the upgrade panels, the quest and reward rows, the settings (music, language) and the
// wave of the loaded floor.
void Apply(const cloud::GameRecords& game);

}  // namespace loaded_game
