// The saves a game reads when it starts from the title, each followed by what it means for the game.
#pragma once

// In order: floors (then the reward amounts of the floor), waiting pool (then the free units that fell
// due while closed), slots (then their waits and the offline money), board (packed), creation counters
// (then their prices), items, unit levels, reinforcements (then the wait between free units) and the
// quests. The pool's credit uses the stored wait, before the reinforcements set it anew.
void ReadGameStartFiles();
