/*
 * Runs waves frame by frame through the scene and checks floors, rewards, labels and enemies at
 * set moments. The tests count 60 frames to a second, so 119 frames followed by one more pin an
 * event to the frame at 2.00 s. ClsData::G_BattleFlag is true while a wave runs; once it drops,
 * the tests step through the pause until the floor changes. A test that needs another floor writes
 * it to the save file, restarts and starts the game again. The table of enemy lives is checked
 * without a scene, through the static WaveLives.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "board/battle_manager.h"
#include "combat/enemy_test2.h"
#include "combat/nemo_test.h"
#include "persistence/file_save_load.h"
#include "persistence/save_files.h"
#include "platform/ui/label.h"
#include "state/cls_data.h"
#include "support/game_fixture.h"

namespace {

// Enemies are pooled in enemieScript, so the list's size says nothing about the field. An enemy
// counts only while its object and the objects above it are active.
int ShownEnemies() {
    int shown = 0;
    for (auto* enemy : BattleManager::instance->enemieScript)
        if (enemy->Object().ActiveInHierarchy()) ++shown;
    return shown;
}

// The label has to be visible when this is called, since Find gives nullptr for a hidden object
// and the result is used directly.
std::string LabelText(engine::Scene& scene, const std::string& name) {
    return scene.Find(name)->GetBehaviour<ui::Label>()->text;
}

struct Waves : GameFixture {};

TEST_F(Waves, NewGameStartsWithOneRankNineUnitAndClearsFloorOne) {
    StartGame();
    ASSERT_EQ(ClsData::gridUse.size(), 40u);
    EXPECT_EQ(ClsData::gridUse[0], 9);
    auto& unit = Find("NemoUnit00");
    EXPECT_EQ(unit.localPosition, (engine::Vec3{-140, 370, 0}));
    auto* nemo = unit.GetBehaviour<NemoTest>();
    EXPECT_EQ(nemo->NBaseAttact, 2772);
    // One percent of 2772 is 27.72, of which the whole 27 is added: 2772 + 27 = 2799.
    EXPECT_EQ(nemo->NAttact, 2799) << "the default attack reinforcement adds its 1 %";
    EXPECT_EQ(Scene().Find("NemoUnit01"), nullptr);
    EXPECT_EQ(LabelText(Scene(), "LblBattleCurrFloor"), "1");
    EXPECT_EQ(LabelText(Scene(), "LblBattleMaxFloor"), "Best: 1");

    const auto& lives = BattleManager::instance->enemieScript;
    // Floor 1 uses the first three pool slots with 10 life each. The fourth slot stays at 0
    // because the wave has no enemy for it.
    for (int k = 0; k < 3; ++k) EXPECT_EQ(lives[static_cast<std::size_t>(k)]->NLife, 10);
    EXPECT_EQ(lives[3]->NLife, 0);

    RunFrames(119);
    EXPECT_EQ(ShownEnemies(), 0) << "no enemy at 1.98 s";
    RunFrames(1);
    EXPECT_EQ(ShownEnemies(), 1) << "one enemy at 2.00 s";
    // With slots 0 to 2 in use, the first enemy to appear is number 2.
    EXPECT_NE(Scene().Find("EnemyUnit02"), nullptr) << "released from the highest pool index down";

    // Copied before the floor is cleared, so that the reward can be checked as a difference of
    // exactly 1.
    const BigInteger diamonds = ClsData::PlayGameInfo.G_RedDia;
    const BigInteger fragments = ClsData::PlayGameInfo.G_Fragment;
    // The limit of 1800 frames, or 30 seconds, ends the loop if the wave is never cleared, and the
    // floor check after it then fails.
    for (int i = 0; i < 60 * 30 && ClsData::PlayBattleInfo.G_CurrFloor == 1; ++i) RunFrames(1);
    EXPECT_EQ(ClsData::PlayBattleInfo.G_CurrFloor, 2);
    EXPECT_EQ(ClsData::PlayBattleInfo.G_MaxFloor, 2);
    EXPECT_EQ(ClsData::PlayBattleInfo.G_SPFloor, 1);
    EXPECT_EQ(ClsData::PlayGameInfo.G_RedDia, diamonds + 1);
    EXPECT_EQ(ClsData::PlayGameInfo.G_Fragment, fragments + 1);
    EXPECT_TRUE(std::filesystem::exists(SaveFile(save_files::kBattleInfo))) << "floor file written";
    EXPECT_GT(ClsData::PlayGameInfo.G_Money, BigInteger(1000000)) << "kills paid money";
}

TEST_F(Waves, ClearedWaveWaitsTwoSecondsBeforeTheNextFloor) {
    StartGame();
    while (ClsData::G_BattleFlag) RunFrames(1);
    // The flag drops before the floor moves. The next 120 frames are the pause, and in the last of
    // them the floor becomes 2 and the flag is raised again.
    EXPECT_EQ(ClsData::PlayBattleInfo.G_CurrFloor, 1);
    RunFrames(119);
    EXPECT_EQ(ClsData::PlayBattleInfo.G_CurrFloor, 1);
    RunFrames(1);
    EXPECT_EQ(ClsData::PlayBattleInfo.G_CurrFloor, 2);
    EXPECT_TRUE(ClsData::G_BattleFlag);
    EXPECT_EQ(LabelText(Scene(), "_lblStartWavem1"), "Start 2");
}

TEST_F(Waves, LostWaveFallsBackAndCountsTheLabelDown) {
    // A saved game at floor 30 with one rank-1 unit: its arrows cannot clear the wave.
    StartGame();
    ClsData::PlayBattleInfo = {30, 30, 1};
    // Floor and board both have to be on disk before Restart, because the second StartGame takes
    // them from the save files. The assertion on floor 30 stops the test if that did not work.
    FileSaveLoad::instance->WriteFileBattleInfo();
    ClsData::gridUse.assign(40, 0);
    ClsData::gridUse[0] = 1;
    FileSaveLoad::instance->WriteFileNemo();
    Restart();
    StartGame();
    ASSERT_EQ(ClsData::PlayBattleInfo.G_CurrFloor, 30);
    const int restarts = ClsData::PlayGameInfo.G_NemoReStartCount;

    int frames = 0;
    // The loop gives up after 3600 frames, so a wave that never ends fails the assertion below
    // instead of hanging the run.
    while (ClsData::G_BattleFlag && frames < 60 * 60) {
        RunFrames(1);
        ++frames;
    }
    ASSERT_FALSE(ClsData::G_BattleFlag) << "an enemy reached the castle line";
    EXPECT_GT(frames, 60 * 10) << "the first enemy needs about ten seconds to climb";
    EXPECT_EQ(LabelText(Scene(), "_lblStartWavem1"), "Wave 30Fail");
    EXPECT_GE(ShownEnemies(), 1) << "the halted enemy stays until the field is cleared";
    RunFrames(30);
    EXPECT_EQ(ShownEnemies(), 0) << "enemies cleared after 0.5 s";
    // These 90 frames and the 30 before them make the same two-second pause that follows a cleared
    // wave.
    RunFrames(90);
    // The first bound is 30 - 10 = 20. The second is 30 - 50 = -20, raised to 1. The smaller of 20
    // and 1 is 1.
    EXPECT_EQ(ClsData::PlayBattleInfo.G_CurrFloor, 1) << "min(30 - 10, best - 50 raised to 1)";
    EXPECT_EQ(ClsData::PlayGameInfo.G_NemoReStartCount, restarts + 1);
    // The floor itself is already 1 here, while its label still shows the old floor and counts
    // down on its own.
    EXPECT_EQ(LabelText(Scene(), "LblBattleCurrFloor"), "30");
    RunFrames(6);
    EXPECT_EQ(LabelText(Scene(), "LblBattleCurrFloor"), "29");
    // The label drops by one every 6 frames. It has gone from 30 to 29, so 28 more steps bring it
    // to 1. The next wave starts only 30 frames after that.
    RunFrames(6 * 28);
    EXPECT_EQ(LabelText(Scene(), "LblBattleCurrFloor"), "1");
    EXPECT_FALSE(ClsData::G_BattleFlag);
    RunFrames(30);
    EXPECT_TRUE(ClsData::G_BattleFlag) << "the wave of the fall-back floor starts";
    EXPECT_EQ(LabelText(Scene(), "_lblStartWavem1"), "Start 1");
}

TEST(WaveTables, LivesFollowTheFloorDigits) {
    struct Row {
        int floor;
        std::vector<std::string> lives;
    };
    const Row rows[] = {
        {1, {"10", "10", "10"}},
        {9, {"40", "40", "40"}},
        {10, {"50", "100", "150", "200"}},
        {25, {"122", "222", "322", "422"}},
        {99, {"15040", "30040", "45040", "60040"}},
        {100, {"35420", "33220", "31020", "28820", "26620", "24420"}},
        {123, {"62480", "55880", "49280", "42680", "36080", "29480"}},
        {1234,
         {"2315250000", "2180250000", "2045250000", "1910250000", "1775250000", "1640250000", "1505250000"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.floor);
        const auto lives = BattleManager::WaveLives(row.floor);
        // The sizes are asserted first because the loop indexes both lists with the same k.
        ASSERT_EQ(lives.size(), row.lives.size());
        for (std::size_t k = 0; k < lives.size(); ++k) EXPECT_EQ(lives[k].ToString(), row.lives[k]);
    }
    // The number of enemies does not follow the digits alone: floors 5000 and 5001 both have four,
    // yet the count goes from 7 to 8 between them.
    EXPECT_EQ(BattleManager::WaveLives(5000).size(), 7u);
    const auto floor5001 = BattleManager::WaveLives(5001);
    ASSERT_EQ(floor5001.size(), 8u);
    EXPECT_EQ(floor5001[7].ToString(), "6667511400000");
    EXPECT_EQ(BattleManager::WaveLives(12345).size(), 9u);
    EXPECT_EQ(BattleManager::WaveLives(123456).size(), 10u);
    EXPECT_TRUE(BattleManager::WaveLives(1234567).empty()) << "seven digits set no enemy";
}

TEST_F(Waves, SevenDigitFloorMovesOnWithoutReward) {
    StartGame();
    // 1000000 is the first floor with seven digits, for which WaveLives returns an empty list. The
    // wave therefore ends with no enemy released, and two seconds later the floor still rises by
    // one, but without the diamond that clearing floor 1 pays.
    ClsData::PlayBattleInfo = {1000000, 1000000, 999950};
    FileSaveLoad::instance->WriteFileBattleInfo();
    Restart();
    StartGame();
    const BigInteger diamonds = ClsData::PlayGameInfo.G_RedDia;
    RunSeconds(2.0);
    EXPECT_FALSE(ClsData::G_BattleFlag) << "the release routine skipped all ten slots";
    EXPECT_EQ(BattleManager::instance->EnemyCount, 0);
    RunSeconds(2.0);
    EXPECT_EQ(ClsData::PlayBattleInfo.G_CurrFloor, 1000001);
    EXPECT_EQ(ClsData::PlayGameInfo.G_RedDia, diamonds);
}

}  // namespace
