// What the saves read at the start of a game mean for it: reward amounts, credits for the time closed,
// a packed board and the creation prices.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "persistence/save_codec.h"
#include "persistence/save_files.h"
#include "platform/app/local_clock.h"
#include "platform/text/date_format.h"
#include "progression/cls_rein_force_cteate.h"
#include "state/cls_data.h"
#include "support/game_fixture.h"

namespace {

// Tests write files with Put or Save, then call Reopen, then StartGame. Files written after Reopen
// would miss the reads made at the title.
struct StartReads : GameFixture {
    // Writes raw bytes over any existing file, so a test can also store content that does not
    // decode.
    void Put(std::string_view file, const std::vector<std::uint8_t>& bytes) {
        std::ofstream out(SaveFile(std::string(file)), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    template <class T>
    void Save(std::string_view file, const T& value) {
        Put(file, save_codec::Encode(value));
    }
    // A later start of the program on the files as they are now, without this run's quit saves.
    void Reopen() {
        // The old scene goes first, so nothing it does while being destroyed can reach the state
        // that is reset on the next line.
        scene_.reset();
        ClsData::ResetToInitial();
        ClsData::IsShowDebug = false;
        Compose();
    }
    // The stamp counts back from the current clock, so the time seen by the later read is slightly
    // longer than asked for. Expected values need some slack for that.
    static std::string StampSecondsAgo(std::int64_t seconds) {
        return text::FormatCompact(text::DateTime::FromSeconds(app::LocalClock::NowSeconds() - seconds));
    }
    // A log that does not exist cannot be opened, the first getline fails and the count is 0.
    int LoggedLines() const {
        std::ifstream in(dataDir_ / "Data" / "ErrorLog.log");
        int lines = 0;
        for (std::string line; std::getline(in, line);) ++lines;
        return lines;
    }
};

TEST_F(StartReads, ANewGameGetsTheRewardAmountsOfFloorOneAndNoOfflinePopup) {
    // No reward is negative, so a -1 that is gone afterwards proves the start computed the amount.
    ClsData::G_ADMoney = BigInteger(-1);
    StartGame();
    EXPECT_NE(ClsData::G_ADMoney, -1);
    EXPECT_EQ(ClsData::G_OffLineTotAmt, 0);
    EXPECT_EQ(Scene().Find("_PanPopOffline"), nullptr);
    EXPECT_EQ(LoggedLines(), 0);
}

TEST_F(StartReads, NoRewardAmountsAfterAFailedFloorRead) {
    Put(save_files::kBattleInfo, {0x00, 0x01});
    Reopen();
    // Set after Reopen, because the state reset there could overwrite it. Here the -1 has to
    // survive: the floor falls back to 1, but the amounts are not derived from that fallback.
    ClsData::G_ADMoney = BigInteger(-1);
    StartGame();
    EXPECT_EQ(ClsData::G_ADMoney, -1);
    EXPECT_EQ(ClsData::PlayBattleInfo.G_CurrFloor, 1);
    EXPECT_EQ(LoggedLines(), 1);
}

// The slot read uses the rate and purse read at the title; the reinforcement read overrides the wait
// only after the pool read has used the stored one.
TEST_F(StartReads, ReadOrderFeedsTheCredits) {
    Save(save_files::kGame2, ClsData::PlayGameStru2{BigInteger(1000)});
    ClsData::PlayGameStru purse;
    purse.G_Money = BigInteger(5);
    Save(save_files::kGame, purse);
    Save(save_files::kWaitNemo, ClsData::PlayWaitNemoStru{0, 20, 7.0f, 7.0f, StampSecondsAgo(700), 17, 1});
    ClsData::PlayAdStru slots;
    slots.SaveTime = StampSecondsAgo(700);
    Save(save_files::kAd, slots);
    auto list = ClsReinForceCteate::DefaultList();
    list[4].Level = 11;
    Save(save_files::kReinForce, list);
    Reopen();
    StartGame();
    // 5 is the stored purse and 1000 the stored rate. 700 s hold 11 whole minutes, and the
    // remaining 40 s pay nothing.
    EXPECT_EQ(ClsData::PlayGameInfo.G_Money, 5 + 11 * 1000);
    EXPECT_TRUE(Find("_PanPopOffline").ActiveInHierarchy());
    EXPECT_EQ(ClsData::PlayWaitNemoInfo.G_NemoWaitCount, 20) << "700 s / 7 s = 100 units, full";
    EXPECT_EQ(ClsData::PlayWaitNemoInfo.G_WaitTimeRest, 7.0f) << "the stored wait, not the reinforced one";
    // Level 11 is ten steps of 0.2 s below 7.0, which gives 5.0. Had the pool read used this wait,
    // the rest above would not be 7.0.
    EXPECT_EQ(ClsData::PlayWaitNemoInfo.G_WaitTime, 5.0f);
}

TEST_F(StartReads, TheWaitTimeReinforcementSetsTheWaitBetweenFreeUnits) {
    const struct {
        const char* name;
        int entries;  // 0: no file
        int level;
        float wait;
    } rows[] = {
        {"no file", 0, 1, 7.0f},
        {"level 2", 6, 2, 6.8f},
        {"level 40", 6, 40, 2.0f},
        {"four entries keep the stored wait", 4, 11, 4.5f},
    };
    // The expected waits drop by 0.2 s for each level above 1: level 2 gives 6.8, and level 40
    // would give 7.0 - 7.8 = -0.8 but stops at 2.0.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Clears what the previous row left behind, so the "no file" row holds wherever it stands
        // in the table.
        std::filesystem::remove(SaveFile(std::string(save_files::kReinForce)));
        if (row.entries > 0) {
            auto list = ClsReinForceCteate::DefaultList();
            list.resize(static_cast<std::size_t>(row.entries));
            // Entry 4 carries the wait time. A list cut to four entries has no such element, so it
            // must not be indexed.
            if (row.entries > 4) list[4].Level = row.level;
            Save(save_files::kReinForce, list);
        }
        // The stored wait of 4.5 matches none of the computed ones, which shows whether the
        // reinforcement replaced it. Without a file the result is 7.0, not 4.5, so defaults
        // replace it too.
        Save(save_files::kWaitNemo, ClsData::PlayWaitNemoStru{5, 20, 4.5f, 3.0f, StampSecondsAgo(1), 17, 1});
        Reopen();
        StartGame();
        EXPECT_EQ(ClsData::PlayWaitNemoInfo.G_WaitTime, row.wait);
    }
}

TEST_F(StartReads, TheBoardIsPackedHighestRankFirst) {
    std::vector<int> board(40, 0);
    board[0] = 3;
    board[2] = board[3] = 7;
    Save(save_files::kNemo, board);
    Reopen();
    StartGame();
    EXPECT_EQ(std::vector<int>(ClsData::gridUse.begin(), ClsData::gridUse.begin() + 4),
              (std::vector<int>{7, 7, 3, 0}));
    EXPECT_EQ(ClsData::PlayGameInfo.G_MaxRank, 7);
    // Find returns null for a hidden unit. Three packed values therefore show units 00 to 02 and
    // leave 03 hidden.
    EXPECT_NE(Scene().Find("NemoUnit02"), nullptr);
    EXPECT_EQ(Scene().Find("NemoUnit03"), nullptr);
}

TEST_F(StartReads, TheCountersPriceDiamondsAndFragmentsButNeverMoney) {
    Save(save_files::kNemoCreate,
         ClsData::PlayNemoCreateStru{BigInteger(201), BigInteger(330001), BigInteger(999999)});
    Reopen();
    // Placed after Reopen so that the state reset cannot wipe it. It must come through StartGame
    // unchanged, unlike the other two prices.
    ClsData::G_NemoCreateMoneyCond = BigInteger(1234567);
    StartGame();
    EXPECT_EQ(ClsData::G_NemoCreateDiaCond, 3);
    EXPECT_EQ(ClsData::G_NemoCreateFragCond, 1500);
    EXPECT_EQ(ClsData::G_NemoCreateMoneyCond, 1234567);
}

TEST_F(StartReads, WithoutCountersTheStandardPricesHold) {
    // 77 is none of the standard prices, so each of the three must have been written by the start.
    // Here that includes the money price, which a saved counter file leaves alone.
    ClsData::G_NemoCreateDiaCond = ClsData::G_NemoCreateFragCond = ClsData::G_NemoCreateMoneyCond =
        BigInteger(77);
    StartGame();
    EXPECT_EQ(ClsData::G_NemoCreateDiaCond, 1);
    EXPECT_EQ(ClsData::G_NemoCreateFragCond, 1);
    EXPECT_EQ(ClsData::G_NemoCreateMoneyCond, 1000000);
}

}  // namespace
