// Auto play and game speed through the scene: the bookkeeping tick from the scene's load, double
// speed, the auto cycle's steps and saves, and the collection of the first slot's rewards.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "board/battle_manager.h"
#include "combat/sound_manager.h"
#include "persistence/file_save_load.h"
#include "persistence/save_codec.h"
#include "persistence/save_files.h"
#include "platform/audio/audio_source.h"
#include "platform/files/atomic_file.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"
#include "state/cls_data.h"
#include "support/game_fixture.h"

namespace {

// The tests move the scene by whole frames, 60 to a real second, and read the outcome from the
// shared game data, the shown labels and images, and the save files.
struct AutoSpeed : GameFixture {
    std::string Text(const std::string& path) { return Find(path).GetBehaviour<ui::Label>()->text; }
    std::string Image(const std::string& path) { return Find(path).GetBehaviour<ui::Sprite>()->imageName; }
    // Runs frames until the scene's game time reaches `seconds` after its load.
    void RunUntil(double seconds) {
        while (Scene().GameTime() < seconds - 1e-9) RunFrames(1);
    }
    // A running count, so tests take it before an action and compare the difference.
    static long Writes(std::string_view file) { return FileSaveLoad::instance->WriteCount(file); }
    template <class T>
    T Saved(std::string_view file) const {
        // Decodes the file on disk, so a test sees what was really saved and not what is in
        // memory.
        return save_codec::Decode<T>(
            atomic_file::ReadAll(SaveFile(std::string(file)), 1 << 20, atomic_file::Links::Follow));
    }
    // Counts the cells with a value above 0; that value is the rank of the unit standing there.
    static int Units() {
        return static_cast<int>(
            std::count_if(ClsData::gridUse.begin(), ClsData::gridUse.end(), [](int v) { return v > 0; }));
    }
    // Prices out of reach, whatever the first slot's rewards bring.
    static void NoPurchases() {
        ClsData::G_NemoCreateDiaCond = BigInteger(1'000'000'000);
        ClsData::G_NemoCreateFragCond = BigInteger(1'000'000'000);
    }
    // Nothing to place or buy and no pool timer: every cycle is alike.
    static void NothingToPlaceOrBuy() {
        NoPurchases();
        ClsData::PlayWaitNemoInfo.G_NemoWaitCount = 0;
        ClsData::PlayWaitNemoInfo.G_NemoWaitTotCount = 0;
    }
    // Grows by one at each bookkeeping tick, so the difference between two readings is the number
    // of ticks.
    static float& Play() { return ClsData::PlayGameInfo.G_GameCurrPlayTime; }
};

TEST_F(AutoSpeed, TheTickRunsFromLoadAndItsFirstTickSetsNormalSpeed) {
    EXPECT_EQ(ClsData::G_SpeedDelay, 2);
    EXPECT_EQ(Text("ClsGameSpeed/lblRestTime"), "0");
    // 119 frames are 1.98 s, one frame short of the two-second delay set at load.
    RunFrames(119);
    EXPECT_EQ(Play(), 0) << "no tick at 1.98 s";
    EXPECT_EQ(ClsData::G_SpeedDelay, 2);
    RunFrames(1);
    EXPECT_EQ(Play(), 1) << "the first tick at 2.00 s";
    EXPECT_EQ(ClsData::G_SpeedDelay, 1);
    EXPECT_EQ(Scene().TimeScale(), 1);
    EXPECT_EQ(Image("ClsGameSpeed/sprIcon"), "Icon_100_100_speed1_off");
    RunFrames(59);
    EXPECT_EQ(Play(), 1);
    RunFrames(1);
    EXPECT_EQ(Play(), 2) << "then one a second";
}

TEST_F(AutoSpeed, DoubleSpeedRunsTheGameTwiceAsFastWhileTheTickKeepsToRealSeconds) {
    StartGame();
    // Passes the first tick, which sets normal speed, so that the tap starts from a known state.
    RunUntil(2);
    const int views = ClsData::PlayGameInfo.G_AdViewCount;
    // The delay counts in game seconds. Doubling it together with the time scale keeps the tick at
    // one a real second.
    Tap("ClsGameSpeed");
    EXPECT_EQ(Scene().TimeScale(), 2);
    EXPECT_EQ(ClsData::G_SpeedDelay, 2);
    EXPECT_EQ(ClsData::PlayAdInfo.G_AD04WaitTimeRest, 1200);
    EXPECT_EQ(ClsData::PlayGameInfo.G_AdViewCount, views + 1);
    EXPECT_EQ(Image("ClsGameSpeed/sprIcon"), "Icon_100_100_speed2");
    EXPECT_EQ(Text("ClsGameSpeed/lblRestTime"), "20M 0S");

    const double gameTime = Scene().GameTime();
    const float play = Play();
    RunSeconds(10);
    // RunSeconds counts real seconds: 10 of them are 20 game seconds, and with a delay of 2 that
    // makes 10 ticks.
    EXPECT_DOUBLE_EQ(Scene().GameTime() - gameTime, 20);
    EXPECT_EQ(Play() - play, 10) << "one tick a real second";
    EXPECT_EQ(Text("ClsGameSpeed/lblRestTime"), "20M 0S") << "double-speed time does not run down";

    Tap("ClsGameSpeed");
    EXPECT_EQ(Scene().TimeScale(), 1);
    EXPECT_EQ(ClsData::G_SpeedDelay, 1);
    EXPECT_EQ(Image("ClsGameSpeed/sprIcon"), "Icon_100_100_speed1_off");
}

TEST_F(AutoSpeed, TheTickCountsSlotWaitsDownToZeroAndSavesOnEvery101stTick) {
    StartGame();
    // Not a whole number on purpose of the check below: three ticks take it to 1.5, 0.5 and then 0
    // instead of -0.5.
    ClsData::PlayAdInfo.G_AD01WaitTimeRest = 2.5f;
    ClsData::PlayAdInfo.G_AD06WaitTimeRest = 100;
    const float fifteenMinutes = ClsData::PlayAdInfo.G_AD00WaitTimeRest;
    RunUntil(4);  // ticks at 2, 3 and 4 s
    EXPECT_EQ(ClsData::PlayAdInfo.G_AD01WaitTimeRest, 0) << "never below 0";
    EXPECT_EQ(ClsData::PlayAdInfo.G_AD06WaitTimeRest, 97);
    EXPECT_EQ(ClsData::PlayAdInfo.G_AD00WaitTimeRest, fifteenMinutes - 3);
    EXPECT_EQ(ClsData::PlayAdInfo.G_AD04WaitTimeRest, 0) << "double-speed time is not counted";

    // Ticks fall at 2, 3 and so on up to 101 s, which makes 100; stopping one frame before 102 s
    // leaves the 101st still to come.
    RunUntil(102 - 1.0 / 60);
    EXPECT_FALSE(std::filesystem::exists(SaveFile(std::string(save_files::kAd))))
        << "no save at the 100th tick";
    // Taken right before the deciding frame, so that only a write in that frame is counted.
    const long games = Writes(save_files::kGame);
    RunFrames(1);
    EXPECT_TRUE(std::filesystem::exists(SaveFile(std::string(save_files::kAd))))
        << "the 101st tick, 102 s after load, saves";
    EXPECT_EQ(Writes(save_files::kGame), games + 1);
    // It started at 100, so 101 ticks have brought it to 0, and the file holds the counted-down
    // value.
    EXPECT_EQ(Saved<ClsData::PlayAdStru>(save_files::kAd).G_AD06WaitTimeRest, 0);
}

TEST_F(AutoSpeed, ASavedDoubleSpeedTimeLeavesNormalSpeedWithOneTickASecond) {
    StartGame();
    RunUntil(2);
    // On and off again: the speed returns to normal, but the 1200 seconds granted by the first tap
    // remain and are saved.
    Tap("ClsGameSpeed");
    Tap("ClsGameSpeed");
    Restart();
    StartGame();  // before the first tick, so the saved double-speed time is in memory there
    EXPECT_EQ(ClsData::PlayAdInfo.G_AD04WaitTimeRest, 1200);
    RunUntil(2);
    EXPECT_EQ(Scene().TimeScale(), 1);
    EXPECT_EQ(ClsData::G_SpeedDelay, 1) << "ticks of one second at normal speed";
    const float play = Play();
    RunSeconds(10);
    EXPECT_EQ(Play() - play, 10);
}

TEST_F(AutoSpeed, TheFirstCycleFillsTheFreeCellsFromThePoolOneUnitATenthOfASecond) {
    StartGame();
    NoPurchases();
    // Read before the tap, because the first unit is placed and saved within the tap itself.
    const long boards = Writes(save_files::kNemo);
    Tap("ClsGameAuto");
    EXPECT_TRUE(ClsData::G_IsIEAuto);
    EXPECT_EQ(Image("ClsGameAuto/SprIcon"), "Icon_100_100_autot");
    EXPECT_EQ(Text("ClsGameAuto/lblRestTime"), "20M 0S");
    EXPECT_EQ(ClsData::PlayAdInfo.G_AD05WaitTimeRest, 1200);
    // One unit stands on the board from the start, so the unit count stays one above the number
    // placed.
    EXPECT_EQ(Units(), 2) << "the first unit at once";
    RunFrames(5);
    EXPECT_EQ(Units(), 2);
    RunFrames(1);
    EXPECT_EQ(Units(), 3) << "the next 0.1 s later";
    EXPECT_EQ(ClsData::PlayNemoCreateInfo.G_NemoCreateMoneyCount, 2);
    EXPECT_EQ(Writes(save_files::kNemo), boards + 2) << "the board is saved at each placement";

    // One unit every six frames: 14 more on top of the 3 already there fill the 17 cells.
    RunFrames(6 * 14);
    EXPECT_EQ(Units(), 17) << "all 17 open cells";
    EXPECT_EQ(ClsData::PlayWaitNemoInfo.G_NemoWaitCount, 4);
    EXPECT_EQ(ClsData::PlayNemoCreateInfo.G_NemoCreateMoneyCount, 16);
    EXPECT_EQ(Writes(save_files::kNemo), boards + 16);

    // The merge sweep joins pairs of equal rank; a merge keeps the sum of 2^rank.
    RunSeconds(8);
    // Two units of rank r become one of rank r + 1, and 2^r + 2^r = 2^(r+1), so no merge changes
    // this sum.
    long strength = 0;
    for (int v : ClsData::gridUse)
        if (v > 0) strength += 1L << v;
    const auto placed = ClsData::PlayNemoCreateInfo.G_NemoCreateMoneyCount.TryToInt64();
    ASSERT_TRUE(placed.has_value());
    // The starting unit of rank 9 brings 512 and each placed unit of rank 1 brings 2; with 16
    // placed that is 544. Units placed during the sweep are covered too, as the count is read
    // afterwards.
    EXPECT_EQ(strength, (1L << 9) + 2 * *placed);
    // Sixteen units of rank 1 make eight pairs.
    EXPECT_GE(ClsData::PlayGameInfo.G_NemoRankUPCount, 8);
    EXPECT_GT(*std::max_element(ClsData::gridUse.begin() + 1, ClsData::gridUse.end()), 1);
}

TEST_F(AutoSpeed, TheCycleBuysWithFragmentsAndRedDiamondsWhileThePricesAllow) {
    StartGame();
    // With the pool empty, new units can come only from purchases.
    ClsData::PlayWaitNemoInfo.G_NemoWaitCount = 0;
    auto& game = ClsData::PlayGameInfo;
    // At a price of 2, seven diamonds buy three units and leave one; at a price of 1, two
    // fragments buy two.
    game.G_RedDia = 7;
    game.G_Fragment = 2;
    ClsData::G_NemoCreateDiaCond = 2;
    ClsData::G_NemoCreateFragCond = 1;
    Tap("ClsGameAuto");
    EXPECT_EQ(Units(), 2) << "fragments first in the first cycle";
    EXPECT_EQ(game.G_Fragment, 1);
    RunSeconds(0.55);  // before the sort and the merges
    EXPECT_EQ(game.G_Fragment, 0);
    EXPECT_EQ(game.G_RedDia, 1) << "three units at 2, the last diamond stays";
    EXPECT_EQ(ClsData::PlayNemoCreateInfo.G_NemoCreateFragCount, 2);
    EXPECT_EQ(ClsData::PlayNemoCreateInfo.G_NemoCreateDiaCount, 3);
    EXPECT_EQ(ClsData::G_NemoCreateDiaCond, 2) << "the price stays as last computed";
    // The starting unit, two bought with fragments and three with diamonds.
    EXPECT_EQ(Units(), 6);
}

TEST_F(AutoSpeed, ThePlayersCreationsAreSilentDuringAutoPlay) {
    StartGame();
    NothingToPlaceOrBuy();
    const audio::AudioSource& effects = *SoundManager::instance->efxSource;
    const int played = effects.PlayCount();
    Tap("ClsGameAuto");
    Tap("SprBtnCreateNemo");  // an empty pool: the refusal
    EXPECT_EQ(effects.PlayCount(), played);
    Tap("ClsGameAuto");
    EXPECT_FALSE(ClsData::G_IsIEAuto);
    Tap("SprBtnCreateNemo");
    // The same refused tap is heard once auto play is off, which shows that the silence before
    // came from auto play and not from a tap that did nothing.
    EXPECT_EQ(effects.PlayCount(), played + 1);
    EXPECT_EQ(effects.LastPlayed(), "fail");
}

TEST_F(AutoSpeed, TheBoardAndCountersAreSavedOnThe52ndCycleThenEvery51) {
    StartGame();
    NothingToPlaceOrBuy();
    const std::int64_t start = Scene().FrameCount();
    Tap("ClsGameAuto");
    std::vector<std::int64_t> saves;
    long seen = Writes(save_files::kNemoCreate);
    // Gives up after 7200 frames, two minutes of play, so a save that never comes fails the size
    // check below instead of hanging the test.
    while (saves.size() < 2 && Scene().FrameCount() < start + std::int64_t{60} * 120) {
        RunFrames(1);
        if (Writes(save_files::kNemoCreate) == seen) continue;
        seen = Writes(save_files::kNemoCreate);
        // Kept relative to the tap that started the cycle, which the arithmetic below relies on.
        saves.push_back(Scene().FrameCount() - start);
    }
    ASSERT_EQ(saves.size(), 2u);
    // Every cycle here is alike: `period` frames, with the save at `offset` frames into it.
    const std::int64_t between = saves[1] - saves[0];
    // The two saves lie 51 equal cycles apart, so the distance must divide evenly or the cycles
    // were not alike.
    ASSERT_EQ(between % 51, 0) << between;
    const std::int64_t period = between / 51;
    // With saves at frames 2050 and 4090, for example, the period is 2040 / 51 = 40 and the offset
    // 2050 - 2040 = 10, which lies inside the 52nd cycle.
    const std::int64_t offset = saves[0] - 51 * period;
    EXPECT_GE(offset, 0) << "not before the 52nd cycle";
    EXPECT_LT(offset, period) << "within the 52nd cycle";
}

TEST_F(AutoSpeed, StartingAgainWhileACycleRunsKeepsOneCycle) {
    StartGame();
    NoPurchases();
    // On, off and on again with no frame in between, so the first cycle is still running when auto
    // play restarts. A second cycle would place a unit at once and make three.
    Tap("ClsGameAuto");
    Tap("ClsGameAuto");
    Tap("ClsGameAuto");
    EXPECT_EQ(Units(), 2) << "the running cycle goes on; none starts beside it";
    Tap("SpraUTOiCON");
    Tap("SpraUTOiCON");
    // Thirty frames allow one cycle five more units, 2 + 5 = 7; a second cycle beside it would
    // place more.
    RunFrames(6 * 5);
    EXPECT_EQ(Units(), 7) << "still one unit a tenth of a second";
}

TEST_F(AutoSpeed, TheMenuEntryStartsAutoPlayThatStopsAtTheNextCheckWithoutAutoTime) {
    StartGame();
    NothingToPlaceOrBuy();
    // Halfway between two checks, so the state after the tap can be seen before the check at 4 s.
    RunUntil(3.5);
    Tap("SpraUTOiCON");
    EXPECT_TRUE(ClsData::G_IsIEAuto);
    // Unlike the button, which grants 1200 seconds, the menu entry grants none, and so the next
    // check ends auto play.
    EXPECT_EQ(ClsData::PlayAdInfo.G_AD05WaitTimeRest, 0);
    RunUntil(4);
    EXPECT_FALSE(ClsData::G_IsIEAuto);
    EXPECT_EQ(Image("ClsGameAuto/SprIcon"), "Icon_100_100_autot_off");
}

// The menu entry starts auto play behind the button's back; the button must not go on showing off.
TEST_F(AutoSpeed, TheAutoButtonShowsAutoPlayStartedFromTheMenuEntryAtItsNextCheck) {
    StartGame();
    NothingToPlaceOrBuy();
    Tap("ClsGameAuto");
    Tap("ClsGameAuto");  // off again, its auto time left set
    ASSERT_EQ(Image("ClsGameAuto/SprIcon"), "Icon_100_100_autot_off");
    Tap("SpraUTOiCON");
    // Long enough to take in at least one check, which is when the button catches up.
    RunSeconds(2.5);
    ASSERT_TRUE(ClsData::G_IsIEAuto);
    EXPECT_EQ(Image("ClsGameAuto/SprIcon"), "Icon_100_100_autot");
    Tap("ClsGameAuto");
    EXPECT_FALSE(ClsData::G_IsIEAuto) << "a tap on the lit button stops it";
    EXPECT_EQ(Image("ClsGameAuto/SprIcon"), "Icon_100_100_autot_off");
}

TEST_F(AutoSpeed, AutoPlayCollectsAllThreeRewardsOfTheFirstSlotAtItsNextCheck) {
    StartGame();
    NothingToPlaceOrBuy();
    auto& slots = ClsData::PlayAdInfo;
    // Time left on the second and third slots must not hold their rewards back: all three are paid
    // and all three waits start anew.
    slots.G_AD02WaitTimeRest = 300;
    slots.G_AD03WaitTimeRest = 300;
    auto& game = ClsData::PlayGameInfo;
    const BigInteger money = game.G_Money;
    const BigInteger diamonds = game.G_RedDia;
    const BigInteger fragments = game.G_Fragment;
    RunUntil(3.5);
    Tap("ClsGameAuto");
    // Taken after the tap, so that only the views counted for the three rewards show up in the
    // difference.
    const int views = game.G_AdViewCount;
    // One frame before the check, to show that nothing is paid early.
    RunUntil(4 - 1.0 / 60);
    EXPECT_EQ(game.G_Money, money);
    RunFrames(1);
    EXPECT_EQ(game.G_Money, money + BigInteger(100000));
    EXPECT_EQ(game.G_RedDia, diamonds + BigInteger(100));
    EXPECT_EQ(game.G_Fragment, fragments + BigInteger(100));
    EXPECT_EQ(game.G_AdViewCount, views + 3);
    // The bookkeeping tick of the same second has counted them down once since.
    for (float wait : {slots.G_AD01WaitTimeRest, slots.G_AD02WaitTimeRest, slots.G_AD03WaitTimeRest})
        EXPECT_EQ(wait, 599);
    // The purse and the waits together, so a crash cannot pay them twice.
    EXPECT_EQ(Saved<ClsData::PlayGameStru>(save_files::kGame).G_Money, money + BigInteger(100000));
    // The file still says 600 where memory says 599, because it was written at the payment, before
    // that second's tick counted down.
    const auto saved = Saved<ClsData::PlayAdStru>(save_files::kAd);
    for (float wait : {saved.G_AD01WaitTimeRest, saved.G_AD02WaitTimeRest, saved.G_AD03WaitTimeRest})
        EXPECT_EQ(wait, 600);
}

}  // namespace
