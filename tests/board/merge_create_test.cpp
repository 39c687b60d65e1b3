/*
 * Lays out merge-board cells in the running scene, taps units and buttons by object name or calls
 * BattleManager directly, and then reads the results from the static state in ClsData, the last
 * sound effect and the save files. A cell holds 0 when empty and otherwise a rank, and the unit
 * objects must agree with those numbers, so Place writes both. Values that depend on how a new
 * game starts are copied before the tap and compared afterwards, while prices and purses that
 * decide an outcome are set by the test.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "board/battle_manager.h"
#include "combat/nemo_create_click.h"
#include "combat/nemo_test.h"
#include "combat/sound_manager.h"
#include "persistence/save_codec.h"
#include "persistence/save_files.h"
#include "state/cls_data.h"
#include "support/game_fixture.h"

namespace {

std::vector<std::uint8_t> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Board : GameFixture {
    // Place and the test bodies go through BattleManager::instance and the objects of the running
    // scene, so the game is started here, after the base set-up and before any test body.
    void SetUp() override {
        GameFixture::SetUp();
        StartGame();
    }
    // Puts values on the board as the merge sees them, units shown to match.
    void Place(std::vector<int> cells) {
        // A short list leaves the rest of the board empty: {3, 3} becomes two units and 38 zeros.
        // The whole board is replaced, so a second Place in one test starts from known cells,
        // whatever the first tap did.
        cells.resize(40, 0);
        ClsData::gridUse = cells;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            auto* nemo = BattleManager::instance->nemoScript[i];
            nemo->SetNemoActive(cells[i] != 0);
            // Ranks are one lower in the unit than on the board, because 0 has to mean an empty
            // cell there. A cell of 3 is shown as rank 2, and after a merge to 4 the unit's NRank
            // is 3.
            if (cells[i] != 0) nemo->SetNemo(static_cast<int>(i), cells[i] - 1, BigInteger(1));
        }
    }
    audio::AudioSource& Effects() { return *SoundManager::instance->efxSource; }
};

// Cells 0, 1 and 3 all hold 3. Tapping cell 0 has to pick cell 3 rather than the nearer cell 1,
// which gives {4, 3, 0, 0}. Tapping cell 3 picks cell 1, the highest of the others, which gives
// {3, 0, 0, 4}. The tapped cell keeps the merged unit and the partner's cell is emptied.
TEST_F(Board, TapMergesWithTheHighestOtherCellOfTheSameRank) {
    Place({3, 3, 0, 3});
    // A board file that is already there would satisfy the check below, so it is removed to tie
    // the new one to this merge.
    std::filesystem::remove(SaveFile(save_files::kNemo));
    const int merges = ClsData::PlayGameInfo.G_NemoRankUPCount;
    Tap("NemoUnit00");
    EXPECT_EQ(std::vector<int>(ClsData::gridUse.begin(), ClsData::gridUse.begin() + 4),
              (std::vector<int>{4, 3, 0, 0}));
    EXPECT_EQ(ClsData::PlayGameInfo.G_NemoRankUPCount, merges + 1);
    EXPECT_EQ(Effects().LastPlayed(), "create");
    EXPECT_TRUE(std::filesystem::exists(SaveFile(save_files::kNemo)));
    // Scene().Find gives nullptr for an object that is hidden, so a null result here means that
    // the unit is no longer shown.
    EXPECT_EQ(Scene().Find("NemoUnit03"), nullptr) << "the partner's unit is hidden";
    EXPECT_EQ(Find("NemoUnit00").GetBehaviour<NemoTest>()->NRank, 3);

    Place({3, 3, 0, 3});
    Tap("NemoUnit03");
    EXPECT_EQ(std::vector<int>(ClsData::gridUse.begin(), ClsData::gridUse.begin() + 4),
              (std::vector<int>{3, 0, 0, 4}));
}

TEST_F(Board, CountsAndFloorsStopAtTheLargestInt) {
    // The merge itself still has to happen when its counter is full. Only the counter stays at
    // INT_MAX, since one more would overflow a signed int.
    Place({3, 3});
    ClsData::PlayGameInfo.G_NemoRankUPCount = INT_MAX;
    Tap("NemoUnit00");
    EXPECT_EQ(ClsData::gridUse[0], 4);
    EXPECT_EQ(ClsData::PlayGameInfo.G_NemoRankUPCount, INT_MAX);

    ClsData::PlayBattleInfo = {INT_MAX, INT_MAX, 1};
    BattleManager::instance->GoToNextLevel();
    EXPECT_EQ(ClsData::PlayBattleInfo.G_CurrFloor, INT_MAX);
    // A fall back takes at least 10 floors off, and INT_MIN + 5 less 10 does not fit an int. The
    // result must come out as floor 1, not as a huge wrapped number.
    ClsData::PlayBattleInfo = {INT_MIN + 5, 1, INT_MIN + 5};
    ClsData::PlayGameInfo.G_NemoReStartCount = INT_MAX;
    BattleManager::instance->GoToReSet();
    EXPECT_EQ(ClsData::PlayGameInfo.G_NemoReStartCount, INT_MAX);
    EXPECT_EQ(ClsData::PlayBattleInfo.G_CurrFloor, 1) << "never below the first floor";
}

TEST_F(Board, NothingToMergePlaysTheFailSoundAndChangesNothing) {
    struct Row {
        const char* name;
        std::vector<int> cells;
    };
    // The two rows fail for different reasons: 5 and 4 have no equal, while 38 and 38 are equal
    // but have no higher rank to become. The full board is compared, so a partner that was cleared
    // without a merge would show up too.
    for (const Row& row : {Row{"no partner", {5, 4}}, Row{"top rank", {38, 38}}}) {
        SCOPED_TRACE(row.name);
        Place(row.cells);
        const auto before = ClsData::gridUse;
        const int merges = ClsData::PlayGameInfo.G_NemoRankUPCount;
        Tap("NemoUnit00");
        EXPECT_EQ(ClsData::gridUse, before);
        EXPECT_EQ(ClsData::PlayGameInfo.G_NemoRankUPCount, merges);
        EXPECT_EQ(Effects().LastPlayed(), "fail");
    }
    // The only equal cells are 0 and 39. Cell 39 lies past the 17 cells that count as a full board
    // in the buying test, so the merge to 38 shows that the search is not limited to open cells.
    Place({37, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
           0,  0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 37});
    Tap("NemoUnit00");
    EXPECT_EQ(ClsData::gridUse[0], 38) << "the partner search covers closed cells too";
    EXPECT_EQ(ClsData::PlayGameInfo.G_MaxRank, 38);
}

TEST_F(Board, BuyingPaysOnlyForAPlacedUnit) {
    Place({9});
    ClsData::PlayGameInfo.G_RedDia = BigInteger(1);
    // Price and purse are both 1, the smallest case in which the unit can just be paid for. It
    // goes to cell 1, the first empty one, as cell 0 holds the 9.
    ClsData::G_NemoCreateDiaCond = BigInteger(1);
    std::filesystem::remove(SaveFile(save_files::kNemoCreate));
    Tap("SprBtnCreateNemoD");
    EXPECT_EQ(ClsData::PlayGameInfo.G_RedDia, 0) << "exactly the price leaves 0";
    EXPECT_EQ(ClsData::PlayNemoCreateInfo.G_NemoCreateDiaCount, 1);
    EXPECT_EQ(ClsData::gridUse[1], 1);
    EXPECT_EQ(Effects().LastPlayed(), "create");
    EXPECT_TRUE(std::filesystem::exists(SaveFile(save_files::kNemoCreate)));

    // The last sound would still read "create" after a silent tap, so only the number of plays can
    // show that nothing was played.
    const int plays = Effects().PlayCount();
    Tap("SprBtnCreateNemoD");
    EXPECT_EQ(Effects().PlayCount(), plays) << "too poor: no sound, nothing happens";
    EXPECT_EQ(ClsData::gridUse[2], 0);

    Place(std::vector<int>(17, 2));
    // The save test below pays for a money unit from this same amount, so here the refusal can
    // come only from the lack of room.
    const BigInteger money = ClsData::PlayGameInfo.G_Money = BigInteger(5000000);
    Tap("SprBtnCreateNemoM");
    EXPECT_EQ(ClsData::PlayGameInfo.G_Money, money) << "a full board takes nothing";
    EXPECT_EQ(Effects().LastPlayed(), "fail");
    EXPECT_EQ(ClsData::gridUse[17], 0) << "cells beyond the open ones stay empty";

    const int waiting = ClsData::PlayWaitNemoInfo.G_NemoWaitCount;
    Tap("SprBtnCreateNemo");
    EXPECT_EQ(ClsData::PlayWaitNemoInfo.G_NemoWaitCount, waiting) << "a full board keeps the waiting units";
}

TEST_F(Board, APurchaseSavesThePurseThatPaidIt) {
    struct Row {
        const char* button;
        // A pointer to member lets one loop set, read and decode whichever purse the button draws
        // on, both in the live state and in the saved record.
        BigInteger records::PlayGameStru::*purse;
    };
    for (const Row& row : {Row{"SprBtnCreateNemoD", &records::PlayGameStru::G_RedDia},
                           Row{"SprBtnCreateNemoF", &records::PlayGameStru::G_Fragment},
                           Row{"SprBtnCreateNemoM", &records::PlayGameStru::G_Money}}) {
        SCOPED_TRACE(row.button);
        Place({9});
        ClsData::PlayGameInfo.*row.purse = BigInteger(5000000);
        // With the old file gone, the bytes decoded below can only come from a write made after
        // this point.
        std::filesystem::remove(SaveFile(save_files::kGame));
        Tap(row.button);
        const BigInteger paid = ClsData::PlayGameInfo.*row.purse;
        // If nothing had been paid, saved and live purse could match without proving anything, so
        // the test stops here in that case.
        ASSERT_LT(paid, 5000000);
        const auto saved = save_codec::Decode<ClsData::PlayGameStru>(ReadFile(SaveFile(save_files::kGame)));
        EXPECT_EQ(saved.*row.purse, paid);
    }
}

TEST_F(Board, FreeUnitsComeFromTheWaitingPool) {
    Place({9});
    // One waiting unit covers one tap. The first tap takes the pool from 1 to 0 and fills cell 1;
    // the second must fail and leave the count at 0 instead of taking it to -1.
    ClsData::PlayWaitNemoInfo.G_NemoWaitCount = 1;
    const BigInteger placed = ClsData::PlayNemoCreateInfo.G_NemoCreateMoneyCount;
    Tap("SprBtnCreateNemo");
    EXPECT_EQ(ClsData::PlayWaitNemoInfo.G_NemoWaitCount, 0);
    EXPECT_EQ(ClsData::PlayNemoCreateInfo.G_NemoCreateMoneyCount, placed + 1);
    EXPECT_EQ(ClsData::gridUse[1], 1);
    Tap("SprBtnCreateNemo");
    EXPECT_EQ(ClsData::PlayWaitNemoInfo.G_NemoWaitCount, 0);
    EXPECT_EQ(Effects().LastPlayed(), "fail");
    EXPECT_EQ(ClsData::gridUse[2], 0);
}

TEST_F(Board, NewRanksAreDrawnUpToTheCreationRank) {
    ClsData::PlayWaitNemoInfo.G_NemoCreateUPCount = 3;
    // Slot 0 is there to catch a drawn rank of 0, which on the board would mean an empty cell.
    int seen[4] = {};
    for (int i = 0; i < 300; ++i) ++seen[NemoCreateClick::NewRank()];
    EXPECT_EQ(seen[0], 0);
    // An even draw gives about 100 of each rank in 300 tries, with a spread of roughly 8, so a
    // bound of 60 leaves ample room for chance and still notices a rank that is rarely drawn.
    for (int r = 1; r <= 3; ++r) EXPECT_GT(seen[r], 60) << r;
}

TEST_F(Board, CompactionSortsHighestFirstWithoutWriting) {
    Place({0, 3, 0, 5, 3});
    // The file is removed first because the check below is that compaction does not create it.
    std::filesystem::remove(SaveFile(save_files::kNemo));
    Tap("SprBtnCreateNemoReLoad");
    EXPECT_EQ(std::vector<int>(ClsData::gridUse.begin(), ClsData::gridUse.begin() + 5),
              (std::vector<int>{5, 3, 3, 0, 0}));
    EXPECT_FALSE(std::filesystem::exists(SaveFile(save_files::kNemo)));
    // Cell 2 was empty and cell 4 was filled before the tap, so these two lookups show that the
    // unit objects moved along with the numbers.
    EXPECT_NE(Scene().Find("NemoUnit02"), nullptr);
    EXPECT_EQ(Scene().Find("NemoUnit04"), nullptr);
}

TEST_F(Board, AutoSweepSkipsTheFirstFourCellsAndTheLast) {
    Place(std::vector<int>(20, 1));
    ClsData::PlayWaitNemoInfo.G_NemoTrainingCount = 40;
    const int merges = ClsData::PlayGameInfo.G_NemoRankUPCount;
    BattleManager::instance->StartRoutine(BattleManager::instance->IEMergeNemo(), "IEMergeNemo");
    RunSeconds(10);
    EXPECT_GT(ClsData::PlayGameInfo.G_NemoRankUPCount, merges);
    // Cell 0 starts at 1. As a partner it can only be emptied to 0, while a merge into it would
    // raise it to 2, so anything above 1 breaks the rule.
    EXPECT_LE(ClsData::gridUse[0], 1) << "cells 0 to 3 are partners at most, never merging cells";
}

}  // namespace
