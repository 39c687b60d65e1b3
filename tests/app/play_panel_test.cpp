// The play screen's layout as a player meets it: every cell of a full board within reach.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "board/battle_manager.h"
#include "combat/nemo_test.h"
#include "state/cls_data.h"
#include "support/game_fixture.h"

namespace {

struct PlayPanel : GameFixture {};

// The last row of a board of 40 open cells sits above the others, next to the buttons over the board.
TEST_F(PlayPanel, EveryCellOfAFullBoardTakesItsOwnTap) {
    StartGame();
    ClsData::PlayWaitNemoInfo.G_NemoTrainingCount = 40;
    // Ranks without partners, so that no tap merges a unit away.
    for (int i = 0; i < 40; ++i) {
        const int rank = std::min(i + 1, 38);
        ClsData::gridUse[i] = rank;
        BattleManager::instance->nemoScript[i]->SetNemoActive(true);
        BattleManager::instance->nemoScript[i]->SetNemo(i, rank - 1, BigInteger(1));
    }
    for (int i = 0; i < 40; ++i) {
        const std::string unit = std::string("NemoUnit") + (i < 10 ? "0" : "") + std::to_string(i);
        EXPECT_NO_THROW(Tap(unit)) << unit;
    }
}

}  // namespace
