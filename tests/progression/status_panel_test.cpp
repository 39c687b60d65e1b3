// The status panel through the scene: its labels, the waiting-pool timer and the return credit.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "persistence/save_codec.h"
#include "persistence/save_files.h"
#include "platform/app/local_clock.h"
#include "platform/files/atomic_file.h"
#include "platform/ui/label.h"
#include "progression/cls_g_info.h"
#include "state/cls_data.h"
#include "support/game_fixture.h"

namespace {

// Runs the started game in its scene and checks three things together: the texts on the status
// labels, the free-unit pool in ClsData with its countdown, and what a return from the background
// credits. Taps and frames go in through the scene; results are read from labels, from ClsGInfo
// and from the static ClsData. Because that data outlives a scene, Crash() has to reset it before
// composing a new one. Most tests call StartGame() first, since a return before the start credits
// nothing.
struct StatusPanel : GameFixture {
    std::string Text(const std::string& name) {
        const auto* label = Find(name).GetBehaviour<ui::Label>();
        return label != nullptr ? label->text : "(not a label)";
    }
    ClsGInfo& Info() { return *ClsGInfo::instance; }
    // The clock moves between the pause and the return without any frame being run, so the absence
    // exists only in local time and not in game time.
    void Background(double seconds) {
        Scene().SendPause(true);
        app::LocalClock::AdvanceSeconds(seconds);
        Scene().SendPause(false);
    }
    int Waiting() const { return ClsData::PlayWaitNemoInfo.G_NemoWaitCount; }
    // Each tap takes one unit from the pool: three taps bring 20 down to 17. The taps are not
    // checked here, so callers test Waiting() when the count matters.
    void UseFreeUnits(int n) {
        for (int i = 0; i < n; ++i) Tap("SprBtnCreateNemo");
    }
    // The process ends without its quit handling; the next one starts on what was saved.
    void Crash() {
        scene_.reset();
        // Values left in these statics would pass for loaded ones and hide that something was
        // never saved.
        ClsData::ResetToInitial();
        ClsData::IsShowDebug = false;
        Compose();
    }
};

TEST_F(StatusPanel, ShowsThePurseAndThePoolAfterTheStartTap) {
    StartGame();
    RunSeconds(0.5);
    EXPECT_EQ(Text("LblMoney"), "1,000A");
    EXPECT_EQ(Text("LblRedDia"), "1,000");
    EXPECT_EQ(Text("LblFragment"), "1,000");
    EXPECT_EQ(Text("LblWaitNemoCount"), "20/20");
    EXPECT_EQ(Text("LblWaitNemoRestTime"), "7.0");
}

TEST_F(StatusPanel, StatisticsTextsInTheirFormatsOnTheViewOfTheSettingsPanel) {
    StartGame();
    Tap("SprMenuSet");
    Tap("BtnStatistics");
    RunSeconds(2);  // past the sign-in, which names the player
    auto& game = ClsData::PlayGameInfo;
    game.G_GameCurrPlayTime = 75;
    game.G_NemoRankUPCount = 3;
    game.G_NemoReStartCount = 12;
    game.G_AdViewCount = 1000;
    ClsData::PlayNemoCreateInfo.G_NemoCreateMoneyCount = 1234;
    ClsData::PlayNemoCreateInfo.G_NemoCreateDiaCount = 1234567;
    // With one decimal, 0.04 shows as 0.0.
    ClsData::PlayWaitNemoInfo.G_WaitTimeRest = 0.04f;
    ClsData::G_UserID = "player";
    // Writes the labels at once from the values just set, without waiting for the panel's own
    // refresh.
    Info().SetLabel();
    // The game's own texts stay on their labels, hidden on the view.
    struct Kept {
        ui::Label* label;
        const char* text;
    };
    // Go by the texts, not the label names: LblTotPlayTime holds the player's name and
    // LblCreateNemoCntD2 the user ID line.
    for (const Kept& kept :
         {Kept{Info().LblTotPlayTime, "player"}, Kept{Info().LblCurrPlayTime, "PlayTime:1M 15S"},
          Kept{Info().LblNemoRankUpCount, "RankUp Count:3"},
          Kept{Info().LblNemoReStartCount, "Restart Count:12"},
          Kept{Info().LblCreateNemoCntM, "Create Count M:1,234"},
          Kept{Info().LblCreateNemoCntD1, "Create Count D1:1,234,567"},
          Kept{Info().LblCreateNemoCntD2, "G_UserID=player"},
          Kept{Info().LblAdViewCnt, "Ad View Count :1,000"}}) {
        SCOPED_TRACE(kept.text);
        EXPECT_EQ(kept.label->text, kept.text);
        EXPECT_FALSE(kept.label->Object().ActiveInHierarchy());
    }
    // The view shows our captions with the values in the game's notation.
    RunFrames(1);
    EXPECT_EQ(Text("LblStatPlayer"), "Player");
    EXPECT_EQ(Text("LblStatPlayerValue"), "player");
    EXPECT_EQ(Text("LblStatPlayTimeValue"), "1M 15S");
    EXPECT_EQ(Text("LblStatRankUpsValue"), "3");
    // This row shows the money creation count, 1234, which the kept label writes without the A.
    EXPECT_EQ(Text("LblStatMadeRedDiaValue"), "1,234A");
    EXPECT_EQ(Text("LblStatRewardsValue"), "1,000");
    EXPECT_EQ(Text("LblWaitNemoRestTime"), "0.0");
    Tap("BtnStatisticsClose");
    EXPECT_EQ(Scene().Find("LblStatRewardsValue"), nullptr);
    EXPECT_NE(Scene().Find("ToggleMusicBGM"), nullptr) << "back to the settings";
}

TEST_F(StatusPanel, FreeUnitsComeBackOneWaitApart) {
    StartGame();
    RunSeconds(0.5);
    UseFreeUnits(3);
    EXPECT_EQ(Waiting(), 17);
    std::vector<double> arrivals;  // game time of the step that starts the clock, then of each unit
    // Two waits take 14.0 s and the clock starts at one of the 0.4 s steps, so 16 s of frames are
    // enough. If the timer stalls, the loop still ends and the size check fails.
    for (int frame = 0; frame < 60 * 16 && arrivals.size() < 3; ++frame) {
        // Both values are read before the frame, so a change is dated to the frame that made it.
        const int before = Waiting();
        const float clock = Info().WaitNemot1;
        RunFrames(1);
        // WaitNemot1 is -1 while no wait is running; leaving -1 is the start of the clock.
        if (clock == -1 && Info().WaitNemot1 != -1) arrivals.push_back(Scene().GameTime());
        if (Waiting() != before) arrivals.push_back(Scene().GameTime());
    }
    ASSERT_EQ(arrivals.size(), 3u);
    // Steps come every 0.4 s: the first unit after 18 of them, the next 0.2 s sooner since the
    // first overshot its wait by that much.
    constexpr double kFrame = 1.0 / 60;
    // 18 steps of 0.4 s make 7.2 s, and 17 make 6.8 s. Half a frame of tolerance means each unit
    // must arrive on exactly the expected frame.
    EXPECT_NEAR(arrivals[1] - arrivals[0], 7.2, kFrame / 2);
    EXPECT_NEAR(arrivals[2] - arrivals[1], 6.8, kFrame / 2);
}

TEST_F(StatusPanel, AFullPoolHoldsTheCountdownAtAWholeWait) {
    StartGame();
    // Longer than one 7 s wait, so a countdown running on a full pool would show up here.
    RunSeconds(10);
    EXPECT_EQ(Waiting(), 20);
    EXPECT_EQ(ClsData::PlayWaitNemoInfo.G_WaitTimeRest, 7.0f);
    EXPECT_EQ(Text("LblWaitNemoRestTime"), "7.0");
    EXPECT_EQ(Info().WaitNemot1, -1);
}

TEST_F(StatusPanel, OneUnitAStepTheOvershootCarried) {
    StartGame();
    // Enough game time that a start set 10 s back stays positive, well clear of the -1 that means
    // no wait.
    RunSeconds(20);
    auto& pool = ClsData::PlayWaitNemoInfo;
    pool.G_NemoWaitCount = 5;
    pool.G_WaitTimeRest = 7;
    // Ten seconds cover one wait of 7 s with 3 s over. The unit is added, and the 3 s come off the
    // next wait: 7 - 3 = 4.
    Info().WaitNemot1 = static_cast<float>(Scene().GameTime() - 10);
    Info().CalNemoWait();
    EXPECT_EQ(Waiting(), 6);
    EXPECT_NEAR(pool.G_WaitTimeRest, 4.0f, 1e-4);
}

TEST_F(StatusPanel, ReturnCreditsThePoolAndOfflineMoneyOverTenMinutes) {
    StartGame();
    RunSeconds(0.5);
    UseFreeUnits(15);
    ASSERT_EQ(Waiting(), 5);
    const float rest = ClsData::PlayWaitNemoInfo.G_WaitTimeRest;
    const BigInteger money = ClsData::PlayGameInfo.G_Money;

    // 70 s are ten waits of 7 s, so the pool goes from 5 to 15 with nothing left over.
    Background(70);
    EXPECT_EQ(Waiting(), 15);
    EXPECT_EQ(ClsData::PlayWaitNemoInfo.G_WaitTimeRest, rest) << "the countdown is left as it was";
    // Five more waits fill the pool, and only then does the countdown go back to a whole wait.
    Background(35);
    EXPECT_EQ(Waiting(), 20);
    EXPECT_EQ(ClsData::PlayWaitNemoInfo.G_WaitTimeRest, 7.0f);
    // Exactly ten minutes earns nothing; the absence has to be longer.
    Background(600);
    EXPECT_EQ(ClsData::PlayGameInfo.G_Money, money);
    EXPECT_EQ(Scene().Find("_PanPopOffline"), nullptr);

    // 660 s are 11 minutes, at 50,000 each. The sum is in the purse before the popup is answered,
    // and doubling adds it once more.
    Background(660);
    EXPECT_EQ(ClsData::G_OffLineTotAmt, 550000);
    EXPECT_EQ(ClsData::PlayGameInfo.G_Money, money + 550000);
    Tap("BtnOfflineDouble");
    EXPECT_EQ(ClsData::PlayGameInfo.G_Money, money + 1100000);
}

TEST_F(StatusPanel, ReturnBeforeTheStartOrWithoutAPauseCreditsNothing) {
    Scene().SendPause(false);
    EXPECT_FALSE(std::filesystem::exists(SaveFile(save_files::kGame)))
        << "a return with no pause saves nothing";

    // A copy, not a reference, so the later comparison is with the pool as it was before the
    // absence.
    const auto pool = ClsData::PlayWaitNemoInfo;
    const BigInteger money = ClsData::PlayGameInfo.G_Money;
    // In a started game 700 s would pay 550,000 and refill the pool.
    Background(700);
    EXPECT_EQ(ClsData::PlayWaitNemoInfo.G_NemoWaitCount, pool.G_NemoWaitCount);
    EXPECT_EQ(ClsData::G_OffLineTotAmt, 0);
    EXPECT_EQ(ClsData::PlayGameInfo.G_Money, money);
}

TEST_F(StatusPanel, AGameKilledAfterItsReturnIsNotCreditedTheSameAbsenceAgain) {
    StartGame();
    Restart();
    StartGame();
    UseFreeUnits(15);
    Background(700);
    ASSERT_EQ(ClsData::G_OffLineTotAmt, 550000);
    Tap("BtnOfflineCancel");
    const BigInteger money = ClsData::PlayGameInfo.G_Money;
    const int waiting = Waiting();

    // No pause comes between the return and the kill, so whatever marks the absence as paid must
    // already have been saved on the return.
    Crash();
    StartGame();
    EXPECT_EQ(ClsData::G_OffLineTotAmt, 0) << "no offline money a second time";
    EXPECT_EQ(ClsData::PlayGameInfo.G_Money, money);
    EXPECT_EQ(Waiting(), waiting) << "no free units a second time";
}

TEST_F(StatusPanel, AGameKilledInTheBackgroundIsCreditedFromItsPauseOnly) {
    StartGame();
    Restart();
    StartGame();
    UseFreeUnits(15);
    app::LocalClock::AdvanceSeconds(700);  // played on, in wall-clock time
    const BigInteger money = ClsData::PlayGameInfo.G_Money;
    // The absence counts from here, with no time passing before the kill. Counted from an earlier
    // moment, the 700 s would pay money and fill the pool beyond the 5 units left.
    Scene().SendPause(true);

    Crash();
    StartGame();
    EXPECT_EQ(ClsData::G_OffLineTotAmt, 0) << "the time played is no absence";
    EXPECT_EQ(ClsData::PlayGameInfo.G_Money, money);
    EXPECT_EQ(Waiting(), 5);
}

// Auto play merges and counts its creations without saving them; a quit, or a game killed in the
// background, must not hand back the merged partners or the counts on the next start.
TEST_F(StatusPanel, AutoPlaysBoardAndCountersSurviveAQuitAndAKillInTheBackground) {
    // Sorts a copy from high to low, so two boards compare equal when they hold the same ranks,
    // whichever cells those are in.
    const auto ranks = [](std::vector<int> cells) {
        std::sort(cells.begin(), cells.end(), std::greater<>());
        return cells;
    };
    // Reads the board from disk, which can lag behind ClsData::gridUse in memory.
    const auto savedBoard = [&] {
        return save_codec::Decode<std::vector<int>>(atomic_file::ReadAll(
            SaveFile(std::string(save_files::kNemo)), 1 << 20, atomic_file::Links::Follow));
    };
    for (const bool quit : {true, false}) {
        SCOPED_TRACE(quit ? "quit" : "killed in the background");
        StartGame();
        Tap("ClsGameAuto");
        RunSeconds(5);
        Tap("ClsGameAuto");
        RunSeconds(3);  // the cycle ends, its last merges unsaved
        // Without an unsaved merge at this point, the checks below would pass even if the ending
        // saved nothing.
        ASSERT_NE(ranks(savedBoard()), ranks(ClsData::gridUse)) << "the fault needs an unsaved merge";
        const std::vector<int> board = ranks(ClsData::gridUse);
        const auto created = ClsData::PlayNemoCreateInfo.G_NemoCreateMoneyCount;
        if (quit) {
            Restart();
        } else {
            Scene().SendPause(true);
            Crash();
        }
        StartGame();
        EXPECT_EQ(ranks(ClsData::gridUse), board);
        EXPECT_EQ(ClsData::PlayNemoCreateInfo.G_NemoCreateMoneyCount, created);
        // Leaves the started game so that the second round can begin with its own StartGame().
        Restart();
    }
}

}  // namespace
