/*
 * Plays the composed game against a games service kept in a folder and checks how the player's
 * best floor travels between the leaderboard and the battle record. A test puts scores or a
 * failure order into the folder, runs frames until sign-in and first report are answered, then
 * reads the outcome from the ClsData statics, the battle file and the labels. The order of
 * StartGame and RunUntilReported chooses the path: the score comes in at the title or during play.
 * Frame counts matter, since an answer lands a frame after its request.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "app/scene_composition.h"
#include "persistence/file_save_load.h"
#include "persistence/save_codec.h"
#include "persistence/save_files.h"
#include "platform/app/data_paths.h"
#include "platform/services/player_name.h"
#include "platform/services/service_folder.h"
#include "platform/ui/label.h"
#include "shell/game_google_manager.h"
#include "state/cls_data.h"
#include "support/game_fixture.h"

namespace {

const std::string kMe = services::SanitizedPlayerName(services::OsUserName());

struct Leaderboard : GameFixture {
    services::ServiceFolder Folder() const {
        return services::ServiceFolder((dataDir_ / "games-service").string());
    }
    // Prepare comes first because an ofstream creates the file but not the folder around it.
    // Opening truncates, so a second call replaces the earlier order.
    void Control(const std::string& text) const {
        Folder().Prepare();
        std::ofstream(dataDir_ / "games-service" / "control") << text;
    }
    // Gives -1 when the player has no row, which sets a report that never arrived apart from a
    // score of 0.
    std::int64_t HeldScore(const std::string& player = kMe) const {
        for (const auto& row : Folder().Leaderboard(services::BuildLeaderboardId()))
            if (row.playerId == player) return row.score;
        return -1;
    }
    // Decodes what is on disk, not the record in memory, so a check through it shows that the new
    // floors were really saved.
    records::PlayBattleInfoStru BattleFile() const {
        std::ifstream in(SaveFile(std::string(save_files::kBattleInfo)), std::ios::binary);
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                              std::istreambuf_iterator<char>()};
        return save_codec::Decode<records::PlayBattleInfoStru>(bytes);
    }
    // The manager starts in frame 1 and signs in 1 s later, in frame 61; the answer comes in the next
    // frame, the report's answer in the one after.
    void RunUntilReported() { RunFrames(63); }
    GameGoogleManager& Manager() { return *GameGoogleManager::instance; }
};

TEST_F(Leaderboard, SignInASecondAfterLoadReportsTheFirstFloor) {
    RunFrames(61);
    EXPECT_EQ(ClsData::G_UserID, "") << "the sign-in answer is still on its way";
    RunFrames(1);
    EXPECT_EQ(ClsData::G_UserID, kMe);
    EXPECT_TRUE(Manager().IsSignedIn());
    RunFrames(1);
    // The text is the known score, the best floor and the sign-in state at the time of the report,
    // with the answer appended: 0 known, floor 1 reached.
    EXPECT_EQ(ClsData::G_msg, "0,1,authenticated=TrueReportScore Success");
    EXPECT_EQ(ClsData::G_leaderboard_score, 1);
    EXPECT_EQ(HeldScore(), 1);
}

TEST_F(Leaderboard, AHigherScoreLoadedAtTheTitleBecomesTheBestFloorAtTheStart) {
    Folder().Report(services::BuildLeaderboardId(), kMe, kMe, 50);
    RunUntilReported();
    EXPECT_EQ(ClsData::G_leaderboard_score, 50) << "the title's report of floor 1 did not lower it";
    // The first number is still 0 although 50 is held, so the text was written before the loaded
    // score reached G_leaderboard_score.
    EXPECT_EQ(ClsData::G_msg, "0,1,authenticated=TrueReportScore Success");
    StartGame();
    EXPECT_EQ(ClsData::PlayBattleInfo.G_MaxFloor, 50);
    EXPECT_EQ(ClsData::PlayBattleInfo.G_SPFloor, 1);
    EXPECT_EQ(BattleFile().G_MaxFloor, 50);
    EXPECT_EQ(Find("LblBattleMaxFloor").GetBehaviour<ui::Label>()->text, "Best: 50");
}

TEST_F(Leaderboard, AScoreArrivingAfterTheStartIsTakenOverAtOnce) {
    Folder().Report(services::BuildLeaderboardId(), kMe, kMe, 80);
    StartGame();
    ASSERT_EQ(ClsData::PlayBattleInfo.G_MaxFloor, 1);
    RunUntilReported();
    EXPECT_EQ(ClsData::PlayBattleInfo.G_MaxFloor, 80);
    EXPECT_EQ(ClsData::PlayBattleInfo.G_SPFloor, 30);
    EXPECT_EQ(BattleFile().G_SPFloor, 30);
    EXPECT_EQ(Find("LblBattleMaxFloor").GetBehaviour<ui::Label>()->text, "Best: 80");
}

TEST_F(Leaderboard, AScoreThatIsNoFloorCountsAsZeroWithOneLogLine) {
    Folder().Report(services::BuildLeaderboardId(), kMe, kMe, 3'000'000'000);
    RunUntilReported();
    EXPECT_EQ(ClsData::G_leaderboard_score, 1) << "counted as 0, then floor 1 was reported";
    std::ifstream log(dataDir_ / "Data" / "ErrorLog.log");
    const std::string text{std::istreambuf_iterator<char>(log), std::istreambuf_iterator<char>()};
    EXPECT_NE(text.find("GameGoogleManager::LoadLeaderBoardScore Error=the score \"3000000000\""),
              std::string::npos)
        << text;
}

// A takeover past the battle record's bounds would save a file every later start refuses.
TEST_F(Leaderboard, AScoreAboveTheHighestFloorIsNotTakenOverAndTheFloorsSurviveARestart) {
    Folder().Report(services::BuildLeaderboardId(), kMe, kMe, 10'000'001);
    StartGame();
    // Floors unlike the starting ones, written out at once, so that the restart has something to
    // lose: 40 must come back as the current floor and 60 as the best.
    ClsData::PlayBattleInfo = {40, 60, 10};
    FileSaveLoad::instance->WriteFileBattleInfo();
    RunUntilReported();
    EXPECT_EQ(ClsData::PlayBattleInfo.G_MaxFloor, 60);
    Restart();
    StartGame();
    RunUntilReported();
    EXPECT_EQ(ClsData::PlayBattleInfo.G_CurrFloor, 40) << "the battle file still reads";
    EXPECT_EQ(BattleFile().G_MaxFloor, 60);
    std::ifstream log(dataDir_ / "Data" / "ErrorLog.log");
    const std::string text{std::istreambuf_iterator<char>(log), std::istreambuf_iterator<char>()};
    EXPECT_NE(text.find("LoadLeaderBoardScore Error=the score 10000001 is above the highest floor 10000000"),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find("ReadFileBattleInfo"), std::string::npos) << text;
}

TEST_F(Leaderboard, ABestFloorAboveTheKnownScoreIsReportedOnceAndTheSecondReportSendsNothing) {
    StartGame();
    RunUntilReported();
    ClsData::PlayBattleInfo.G_MaxFloor = 35;
    Manager().ReportLeaderBoard();
    EXPECT_EQ(ClsData::G_msg, "1,35,authenticated=True");
    RunFrames(1);
    EXPECT_EQ(ClsData::G_msg, "1,35,authenticated=TrueReportScore Success");
    EXPECT_EQ(ClsData::G_leaderboard_score, 35);
    // A report that gets past the comparison rewrites G_msg, so this marker surviving proves that
    // 35 against a known 35 stops early.
    ClsData::G_msg = "untouched";
    Manager().ReportLeaderBoard();
    EXPECT_EQ(ClsData::G_msg, "untouched");
}

TEST_F(Leaderboard, NotSignedInNothingIsReportedAndTheReasonIsKept) {
    Control("fail sign-in\n");
    RunUntilReported();
    EXPECT_FALSE(Manager().IsSignedIn());
    EXPECT_EQ(ClsData::G_UserID, "the games service was told to fail this call");
    ClsData::PlayBattleInfo.G_MaxFloor = 35;
    Manager().ReportLeaderBoard();
    // The text is written even without a sign-in; the sending is what is left out, which the
    // missing row after five more frames confirms.
    EXPECT_EQ(ClsData::G_msg, "0,35,authenticated=False");
    RunFrames(5);
    EXPECT_EQ(HeldScore(), -1);
}

TEST_F(Leaderboard, AReportThatFailsSaysSo) {
    Control("fail report-score\n");
    RunUntilReported();
    EXPECT_EQ(ClsData::G_msg, "0,1,authenticated=TrueReportScore Fail");
    // Left at 0, so floor 1 still counts as higher than the known score.
    EXPECT_EQ(ClsData::G_leaderboard_score, 0);
}

TEST_F(Leaderboard, SignOutForgetsThePlayer) {
    RunUntilReported();
    Manager().SignOut();
    EXPECT_EQ(ClsData::G_UserID, "Not UserID");
    EXPECT_FALSE(Manager().IsSignedIn());
    Manager().checkLogon();
    RunFrames(1);
    EXPECT_EQ(ClsData::G_UserID, kMe);
}

// Two data folders on one service folder are two devices of one player.
TEST_F(Leaderboard, ABestFloorReachedOnOneDeviceIsTakenOverByTheOther) {
    StartGame();
    RunUntilReported();
    ClsData::PlayBattleInfo.G_MaxFloor = 3;
    Manager().ReportLeaderBoard();
    RunFrames(1);
    ASSERT_EQ(HeldScore(), 3);

    // Taken before dataDir_ moves on, because both devices must share this one folder.
    const std::filesystem::path serviceDir = dataDir_ / "games-service";
    // The quit handling needs the living scene and the first device's paths, so it runs before
    // either is changed.
    RunQuitHandling(Scene());
    scene_.reset();
    dataDir_ /= "device-b";
    std::filesystem::create_directories(dataDir_);
    app::DataPaths::SetPersistentDataPath(dataDir_.string());
    app::DataPaths::SetGamesServicePath(serviceDir.string());
    // The statics outlive the scene; without the reset, floor 3 would still be in memory and the
    // takeover would prove nothing.
    ClsData::ResetToInitial();
    ClsData::IsShowDebug = false;
    Compose();
    RunUntilReported();
    StartGame();
    EXPECT_EQ(ClsData::PlayBattleInfo.G_MaxFloor, 3);
    EXPECT_EQ(BattleFile().G_MaxFloor, 3);
    EXPECT_EQ(Find("LblBattleMaxFloor").GetBehaviour<ui::Label>()->text, "Best: 3");
}

TEST_F(Leaderboard, TheScreenListsRankNameAndFloorWithThePlayersOwnRowPickedOut) {
    // The name ends in a control character, which the list must drop: the row below reads plain
    // Rival.
    Folder().Report(services::BuildLeaderboardId(), "rival", "Rival\x07", 90);
    // The count of 1 fails the first sign-in and lets the next through, so opening the screen has
    // to sign in by itself.
    Control("fail sign-in 1\n");
    StartGame();
    RunUntilReported();
    ASSERT_FALSE(Manager().IsSignedIn());
    ClsData::PlayBattleInfo.G_MaxFloor = 35;
    Tap("SprMenuSet");
    RunFrames(1);
    Tap("SprLeaderBoard");
    EXPECT_EQ(ClsData::G_msg, "0,35,authenticated=False") << "nothing is reported before the sign-in";
    RunFrames(1);
    EXPECT_TRUE(Manager().IsSignedIn());
    EXPECT_EQ(ClsData::G_msg, "0,35,authenticated=True") << "then the report goes out";
    // Two more frames cover the report's answer and the list read after it, which is why the
    // player's row already shows 35.
    RunFrames(2);
    EXPECT_EQ(HeldScore(), 35);
    ASSERT_NE(Scene().Find("PanLeaderBoard"), nullptr) << "the screen opened";
    const auto row = [&](int index, const char* part) {
        return Find("LstLeaderBoard/" + std::to_string(index) + "/" + part).GetBehaviour<ui::Label>();
    };
    EXPECT_EQ(row(0, "LblRank")->text, "1");
    EXPECT_EQ(row(0, "LblName")->text, "Rival");
    EXPECT_EQ(row(0, "LblFloor")->text, "90");
    EXPECT_EQ(row(1, "LblName")->text, kMe);
    EXPECT_EQ(row(1, "LblFloor")->text, "35");
    EXPECT_NE(row(1, "LblName")->color, row(0, "LblName")->color) << "the player's own row stands out";
    Tap("BtnLeaderBoardClose");
    EXPECT_EQ(Scene().Find("PanLeaderBoard"), nullptr);
}

}  // namespace
