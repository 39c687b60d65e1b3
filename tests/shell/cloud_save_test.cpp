// native-only: runs two games as processes at once.
#include "shell/cloud_save.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <thread>
#include <tuple>

#include "app/scene_composition.h"
#include "board/battle_manager.h"
#include "board/board_compaction.h"
#include "combat/nemo_test.h"
#include "persistence/file_save_load.h"
#include "persistence/save_codec.h"
#include "persistence/save_files.h"
#include "platform/app/data_paths.h"
#include "platform/services/service_folder.h"
#include "platform/services/timed_calls.h"
#include "platform/ui/label.h"
#include "progression/cls_ad.h"
#include "progression/cls_ad_cteate.h"
#include "progression/cls_item_create.h"
#include "progression/cls_quest.h"
#include "progression/cls_quest_create.h"
#include "shell/game_google_manager.h"
#include "shell/game_records.h"
#include "state/cls_com_fun.h"
#include "state/cls_data.h"
#include "support/game_fixture.h"
#include "support/game_process.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using cloud::GameRecords;
using game_records::Difference;
using game_records::FromSaveFiles;
using game_records::GameText;

// Shared steps for the tests that drive the cloud save through the real scene. The service folder
// lies under dataDir_, which SwitchToDevice leaves alone, so both devices of a test meet at the
// same cloud.
struct CloudSaveGame : GameFixture {
    fs::path ServiceDir() const { return dataDir_ / "games-service"; }
    services::ServiceFolder Folder() const { return services::ServiceFolder(ServiceDir().string()); }
    void Control(const std::string& text) const {
        // Prepare comes before the write, since an ofstream creates a file but no missing folders;
        // one test calls this before any game has started.
        Folder().Prepare();
        // Opening the stream cuts the file to nothing first, so a call replaces the former orders,
        // and Control("") ends a planted failure.
        std::ofstream(ServiceDir() / "control") << text;
    }
    void StartSignedIn() {
        StartGame();
        RunFrames(5);
        ASSERT_TRUE(GameGoogleManager::instance->IsSignedIn());
    }
    // Opens the settings and confirms a cloud save or load; the answers need frames to come.
    void Confirm(const std::string& button) {
        // The settings are opened only while the button is not in the scene, so a test can call
        // this again and again without tapping the menu a second time.
        if (Scene().Find(button) == nullptr) Tap("SprMenuSet");
        RunFrames(1);
        Tap(button);
        Tap("BtnCloudOK");
    }
    // Each snapshot takes two answers, each a frame.
    void RunOperation() { RunFrames(2 * cloud::kSnapshotCount + 2); }
    std::string Text(const std::string& label) { return Find(label).GetBehaviour<ui::Label>()->text; }
    // The bytes of every save file by name, for comparing before and after. A file that cannot be
    // opened gives an empty text, the same as an empty file.
    std::map<std::string, std::string> Files() const {
        std::map<std::string, std::string> files;
        for (const auto name : save_files::kAll) {
            std::ifstream in(SaveFile(std::string(name)), std::ios::binary);
            files[std::string(name)] = {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        }
        return files;
    }
    std::string Log() const {
        std::ifstream in(dataDir_ / "Data" / "ErrorLog.log");
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Replaces one snapshot of the cloud's set, as another device might have.
    void PutInSet(const std::string& name, const std::string& data) const {
        // The update is built from the set just read, with its revision and played time, so that
        // only the named snapshot's data differs from what the cloud held. A name that is not in
        // the set changes no data.
        services::SavedGameSet held = Folder().ReadSet();
        services::SavedGameSetUpdate update{held.revision, held.playedTimeMillis,
                                            services::ConflictStrategy::UseMostRecentlySaved, held.snapshots};
        for (auto& snapshot : update.snapshots)
            if (snapshot.name == name) snapshot.data.assign(data.begin(), data.end());
        Folder().CommitSet(update);
    }
    // Puts one snapshot's data straight into the service folder, as a game from before sets did.
    void PutSnapshot(const std::string& name, const std::string& data) const {
        // A snapshot that is already held is replaced at its own revision; 0 stands for none held.
        // This writes a single snapshot with Commit, not the set that PutInSet changes.
        const auto held = Folder().SavedGame(name);
        Folder().Commit({name, "planted", 1, 0, {data.begin(), data.end()}}, held ? held->revision : 0,
                        services::ConflictStrategy::UseMostRecentlySaved);
    }
    // A second device: another data folder on the same service folder.
    void SwitchToDevice(const std::string& name) {
        // The quit handling needs the old scene and the old data path, so it runs before either is
        // given up.
        RunQuitHandling(Scene());
        scene_.reset();
        device_ = dataDir_ / name;
        fs::create_directories(device_);
        // The path has to change before Compose() builds the next scene, or the second device
        // would work on the first one's files.
        app::DataPaths::SetPersistentDataPath(device_.string());
        // ClsData is static and outlives the scene. Without the reset the first device's records
        // would still be in memory, and a load that did nothing could pass.
        ClsData::ResetToInitial();
        ClsData::IsShowDebug = false;
        Compose();
    }
    // A played game: units on the board, a purse, a bought item, Korean texts.
    void Play() {
        ASSERT_TRUE(BattleManager::instance->CreateNemoNew(5));
        ASSERT_TRUE(BattleManager::instance->CreateNemoNew(12));
        ClsData::PlayGameInfo.G_Money = BigInteger::Parse("4444444444444444");
        // Current floor 9, best floor 14; the best comes back as "Best: 14" in the label check
        // after the load.
        ClsData::PlayBattleInfo = {9, 14, 1};
        ClsData::PlaySetting.LangSelect = 1;
        // 321.5 has an exact binary form, so the played time in milliseconds can be compared
        // exactly: 321.5 * 1000 = 321500.
        ClsData::PlayGameInfo.G_GameCurrPlayTime = 321.5f;
        ClsItemCreate::instance->LstItemData.at(2).Level = 4;
        CompactBoard(ClsData::gridUse);  // as the next start would
    }
    // The folder of the device switched to, empty until SwitchToDevice sets it; the file check
    // after a load reads from here.
    fs::path device_;
};

// Follows one game through the whole round: played and saved on the first device, loaded on a
// second, then compared in memory, in the save files and in the scene.
TEST_F(CloudSaveGame, AGameSavedOnOneDeviceLoadsWholeOnAnother) {
    StartSignedIn();
    Play();
    // Taken before the save as the yardstick for everything after it. GameText leaves out the save
    // stamps, which would differ between the devices.
    const std::string played = GameText(cloud::CaptureGame());
    Confirm("SprCloudSave");
    EXPECT_TRUE(CloudSave::instance->Cloudflag);
    RunOperation();
    EXPECT_FALSE(CloudSave::instance->Cloudflag);
    // In these tests G_CloudFlagSub ends at 3 when an operation succeeded and at 9 when it failed.
    EXPECT_EQ(ClsData::G_CloudFlagSub, 3);
    EXPECT_EQ(Text("PopUpCloud/txtTitle"), "Cloud Save OK");
    EXPECT_EQ(Text("PopUpCloud/txtMsg"), "클라우드에 자료를 저장 하였습니다.");
    const services::SavedGameSet set = Folder().ReadSet();
    EXPECT_EQ(set.snapshots.size(), 12U) << "every record goes up, saved to a file or not";
    EXPECT_EQ(set.playedTimeMillis, 321'500);

    SwitchToDevice("device-b");
    StartSignedIn();
    // Shows that the second device does not hold the played game already; otherwise the
    // comparisons after the load would prove nothing.
    ASSERT_NE(GameText(cloud::CaptureGame()), played);
    Confirm("SprCloudLoad");
    RunOperation();
    EXPECT_EQ(ClsData::G_CloudFlagSub, 3);
    EXPECT_EQ(Text("PopUpCloud/txtTitle"), "Load Cloud OK");
    EXPECT_EQ(Text("PopUpCloud/txtMsg"), "클라우드의 자료를 로드하였습니다.")
        << "the loaded settings speak Korean";
    EXPECT_EQ(Difference(GameText(cloud::CaptureGame()), played), "");
    // The quest list has no owner in the scene yet, so no quest file is written; it keeps its defaults.
    GameRecords unwritten;
    // FromSaveFiles keeps the given value for a file it cannot open, so the default quests fill
    // that gap. They match the played game because Play() changes no quest.
    unwritten.quests = ClsQuestCreate::DefaultList();
    // Pending writes are waited for inside FromSaveFiles, so the files are read only once the load
    // has reached the disk.
    EXPECT_EQ(Difference(GameText(FromSaveFiles(device_, unwritten)), played), "")
        << "the files hold the load";
    // A board cell holds 0 when empty, else the unit's rank plus one: a cell of 3 must show an
    // active unit with NRank 2, a cell of 0 an inactive one.
    for (std::size_t cell = 0; cell < ClsData::gridUse.size(); ++cell) {
        const NemoTest& unit = *BattleManager::instance->nemoScript.at(cell);
        EXPECT_EQ(unit.Object().ActiveInHierarchy(), ClsData::gridUse[cell] != 0) << cell;
        if (ClsData::gridUse[cell] != 0) {
            EXPECT_EQ(unit.NRank, ClsData::gridUse[cell] - 1) << cell;
        }
    }
    EXPECT_EQ(Text("LblBattleMaxFloor"), "Best: 14");
}

// Runs each kind of failing load against the same local game, and ends each round with a good save
// that gives the next one a readable cloud.
TEST_F(CloudSaveGame, AFailedLoadLeavesStateAndFilesAsTheyWereAndANewSaveWorks) {
    StartSignedIn();
    // This first save puts a whole set into the cloud, which PutInSet needs to have a board to
    // replace.
    Confirm("SprCloudSave");
    RunOperation();
    ASSERT_EQ(ClsData::G_CloudFlagSub, 3);
    // The battle holds still, so that whatever changes comes from the load.
    Scene().SetTimeScale(0);
    Tap("BtnCloudOK");  // on a result it only closes
    EXPECT_FALSE(CloudSave::instance->PopUpCloud->ActiveInHierarchy());
    // Changed after the save, so that the local purse and the cloud's differ when the first
    // failing load starts.
    ClsData::PlayGameInfo.G_Money = BigInteger(777);
    FileSaveLoad::instance->WriteFileGame();

    const std::string board(cloud::SnapshotName(8));
    // Builds 40 cells, 39 followed by 39 zeros. The count is right and only cell 0 breaks the
    // range of 0 to 38, so the refusal must come from the rank check.
    std::string rankPastTop = "[39";
    for (int cell = 1; cell < 40; ++cell) rankPastTop += ",0";
    rankPastTop += "]";
    const struct {
        const char* name;
        std::string control;
        std::string plantedBoard;  // board snapshot data put into the cloud first
        int frames;                // until the failure shows
        const char* logged;
    } rows[] = {
        {"the read fails", "fail read-set\n", "", 40, ""},
        {"the read never answers", "never read-set\n", "", services::kAnswerTimeoutFrames, ""},
        {"a board cell past the top rank", "", rankPastTop, 40,
         "GameGoogleManager::OnSavedGameDataRead Error=GUe2aya4nSiDr5C.icfg: cell 0"},
        {"a board that is not UTF-8", "", "[\xff]", 40, "GUe2aya4nSiDr5C.icfg: not valid JSON"},
    };
    // The order within a round matters: the failure is planted first, then state and files are
    // recorded, and only then the load starts.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Control(row.control);
        if (!row.plantedBoard.empty()) PutInSet(board, row.plantedBoard);
        const std::string before = GameText(cloud::CaptureGame());
        const auto files = Files();
        Confirm("SprCloudLoad");
        // Stops one frame short, so that the row without an answer can be seen still waiting; the
        // single frame after it must bring the failure.
        RunFrames(row.frames - 1);
        // Picks out the timeout row. The 40-frame rows may have failed well before their last
        // frame, so their flag is not checked here.
        if (row.frames > 100) {
            EXPECT_TRUE(CloudSave::instance->Cloudflag) << "still waiting a frame before the 30 s are up";
        }
        RunFrames(1);
        EXPECT_FALSE(CloudSave::instance->Cloudflag);
        EXPECT_EQ(ClsData::G_CloudFlagSub, 9);
        EXPECT_EQ(Text("PopUpCloud/txtTitle"), "Load Cloud Error");
        EXPECT_EQ(Text("PopUpCloud/txtMsg"), "An error loading data from the cloud.");
        EXPECT_EQ(Difference(GameText(cloud::CaptureGame()), before), "");
        EXPECT_TRUE(Files() == files) << "a save file changed";
        EXPECT_EQ(ClsData::PlayGameInfo.G_Money, 777);
        // An empty `logged` is found in any text, so the rows without a message pass this line
        // whatever the log holds.
        EXPECT_NE(Log().find(row.logged), std::string::npos) << Log();
        Tap("BtnCloudCancel");

        // The orders must be cleared before saving. The save then sends the local board up again
        // and so replaces a planted one.
        Control("");
        Confirm("SprCloudSave");
        RunOperation();
        EXPECT_EQ(Text("PopUpCloud/txtTitle"), "Cloud Save OK") << "a new save afterwards works";
        Tap("BtnCloudCancel");
    }
}

// Covers both ends: a cloud with nothing in it is a failed load, while a single snapshot is enough
// for a good one that leaves the local purse alone.
TEST_F(CloudSaveGame, ACloudLackingSnapshotsKeepsTheLocalRecordsAndAnEmptyOneFails) {
    StartSignedIn();
    ClsData::PlayGameInfo.G_Money = BigInteger(555);
    const std::string before = GameText(cloud::CaptureGame());
    Confirm("SprCloudLoad");
    RunOperation();
    EXPECT_EQ(ClsData::G_CloudFlagSub, 9) << "nothing in the cloud";
    EXPECT_EQ(Difference(GameText(cloud::CaptureGame()), before), "");
    Tap("BtnCloudCancel");

    // No save has run in this test, so this snapshot is all the cloud holds. Its floors 30 and 40
    // must arrive while the purse stays at 555.
    PutSnapshot(std::string(cloud::SnapshotName(2)), R"({"G_CurrFloor":30,"G_MaxFloor":40,"G_SPFloor":1})");
    Confirm("SprCloudLoad");
    RunOperation();
    EXPECT_EQ(ClsData::G_CloudFlagSub, 3);
    EXPECT_EQ(ClsData::PlayBattleInfo.G_MaxFloor, 40);
    EXPECT_EQ(ClsData::PlayGameInfo.G_Money, 555) << "no purse snapshot: the local purse stays";
    EXPECT_EQ(Text("LblBattleCurrFloor"), "30");
}

TEST_F(CloudSaveGame, TheQuestAndSlotRowsShowTheLoadedGameBeforeTheirPanelsOpenAgain) {
    StartSignedIn();
    // The rows as their panels last showed them: a new game's.
    Tap("SprMenuQuest");
    Tap("SprMenuAd");
    RunSeconds(2);  // until the slots' routine has shown their waits
    // The row objects are taken before the load and read again after it, with no panel opened in
    // between, so the load itself must have refreshed them.
    const ClsQuest& wave = *ClsQuestCreate::instance->LstQuestScript.at(1);
    const ClsAd& money = *ClsAdCteate::instance->LstAdScript.at(1);
    ASSERT_EQ(wave.LblLevel->text, "1");
    ASSERT_EQ(money.LblRestTime->text, "0");
    // A copy, because the label's text is expected to change with the load.
    const std::string newGameReward = money.LblValue->text;

    PutSnapshot(std::string(cloud::SnapshotName(2)), R"({"G_CurrFloor":150,"G_MaxFloor":150,"G_SPFloor":1})");
    PutSnapshot(std::string(cloud::SnapshotName(5)),
                R"({"G_AD00WaitTimeRest":0,"G_AD01WaitTimeRest":600,"G_AD02WaitTimeRest":0,)"
                R"("G_AD03WaitTimeRest":0,"G_AD04WaitTimeRest":0,"G_AD05WaitTimeRest":0,)"
                R"("G_AD06WaitTimeRest":0,"SaveTime":"20261224120000"})");
    // The list must carry all six kinds to be accepted; only kind 1, the row watched here, has a
    // level other than 1.
    PutSnapshot(std::string(cloud::SnapshotName(9)),
                R"([{"Kind":0,"Level":1},{"Kind":1,"Level":3},{"Kind":2,"Level":1},)"
                R"({"Kind":3,"Level":1},{"Kind":4,"Level":1},{"Kind":5,"Level":1}])");
    Confirm("SprCloudLoad");
    RunOperation();
    ASSERT_EQ(ClsData::G_CloudFlagSub, 3);

    EXPECT_EQ(wave.LblLevel->text, "3");
    // 150 is the loaded floor and 100 the target at level 3, so the row must also show its reward
    // as ready.
    EXPECT_EQ(wave.LblCond->text, "150 / 100");
    EXPECT_EQ(wave.LblReward->text, "1,000A");
    EXPECT_EQ(wave._spr->imageName, "Receive06") << "the loaded best floor has met the target";
    // A range instead of 600, leaving room for time that runs off during the frames. The label is
    // compared with the current value for the same reason.
    EXPECT_GT(ClsData::PlayAdInfo.G_AD01WaitTimeRest, 590);
    EXPECT_EQ(money.LblRestTime->text, ClsComFun::Timedisplay(ClsData::PlayAdInfo.G_AD01WaitTimeRest));
    EXPECT_EQ(money._sprtxt->imageName, "Icon_100_100_Wait");
    EXPECT_NE(money.LblValue->text, newGameReward) << "the reward of the loaded best floor";
}

TEST_F(CloudSaveGame, ASecondStartWhileOneRunsIsRefused) {
    StartSignedIn();
    Confirm("SprCloudSave");
    ASSERT_TRUE(CloudSave::instance->Cloudflag);
    const int step = CloudSave::instance->CloudSaveData;
    // Called directly instead of through the buttons. Both calls must leave CloudSaveData where it
    // was, and the first save must still reach its own result.
    CloudSave::instance->SaveToCloudStart();
    CloudSave::instance->LoadFromCloudStart();
    EXPECT_EQ(CloudSave::instance->CloudSaveData, step);
    RunOperation();
    EXPECT_EQ(Text("PopUpCloud/txtTitle"), "Cloud Save OK");
}

TEST_F(CloudSaveGame, NotSignedInTheButtonsSayCloudSaveFailAndTouchNothing) {
    // Ordered before StartGame(), because the sign-in is tried during the first frames.
    Control("fail sign-in\n");
    StartGame();
    RunFrames(5);
    ASSERT_FALSE(GameGoogleManager::instance->IsSignedIn());
    const auto files = Files();
    for (const auto& [button, title, message] :
         {std::tuple{"SprCloudSave", "Cloud Save", "Cloud Save Fail"},
          std::tuple{"SprCloudLoad", "Cloud Load", "Cloud Load Fail"}}) {
        SCOPED_TRACE(button);
        Confirm(button);
        EXPECT_FALSE(CloudSave::instance->PopUpCloud->ActiveInHierarchy());
        EXPECT_EQ(Text("PopUpMsg/txtTitle"), title);
        EXPECT_EQ(Text("PopUpMsg/txtMsg"), message);
        EXPECT_FALSE(CloudSave::instance->Cloudflag);
        EXPECT_EQ(ClsData::G_CloudFlag, 0);
        Tap("BtnMsgOK");
        RunFrames(2);
    }
    Tap("SprLeaderBoard");
    EXPECT_EQ(ClsData::G_msg, "0,1,authenticated=False");
    RunFrames(2);
    EXPECT_FALSE(Find("_PanPopup").FindChild("PanLeaderBoard")) << "the screen opens only after a sign-in";
    // Neither a single snapshot nor a set may have been written. is_empty throws on a missing
    // path, so the saved-games folder itself must exist.
    EXPECT_TRUE(fs::is_empty(ServiceDir() / "saved-games"));
    EXPECT_FALSE(fs::exists(ServiceDir() / "saved-set.json"));
    EXPECT_TRUE(Files() == files) << "a save file changed";
}

// Two game processes on one service folder, both saving at once.
TEST(CloudSaveProcesses, TwoGamesSavingAtOnceLeaveEveryFileWhole) {
    const TempFolder temp("two");
    const fs::path& root = temp.Path();
    // Each game saves twice and prints the message after each save, which gives the two output
    // lines expected below.
    const std::string script =
        "wait 1.2\ntap BtnStart\nwait 0.5\ntap SprMenuSet\nframes 1\n"
        "tap SprCloudSave\ntap BtnCloudOK\nframes 30\ntext PopUpCloud/txtMsg\n"
        "tap BtnCloudCancel\ntap SprCloudSave\ntap BtnCloudOK\nframes 30\ntext PopUpCloud/txtMsg\nquit\n";
    // Sized before the threads start: each writes only its own element and the vector never moves,
    // so no lock is needed.
    std::vector<GameResult> results(2);
    std::vector<std::thread> games;
    games.reserve(2);
    for (int i = 0; i < 2; ++i)
        games.emplace_back([&, i] {
            GameProcess process;
            // The data folders differ, device0 and device1, but the service folder is the same, so
            // the two processes compete only for the cloud's files.
            process.arguments = {"--headless",
                                 "--data-dir",
                                 (root / ("device" + std::to_string(i))).string(),
                                 "--games-service-dir",
                                 (root / "service").string(),
                                 "--script",
                                 "-"};
            process.input = script;
            results[static_cast<std::size_t>(i)] = RunGame(process);
        });
    // Both threads must be done before their results and the shared folder are read.
    for (auto& game : games) game.join();
    for (const GameResult& result : results) {
        EXPECT_EQ(result.exitCode, 0) << result.err;
        EXPECT_EQ(result.out, "Saved the cloud data.\nSaved the cloud data.\n")
            << result.err << result.exitCode;
    }
    const services::ServiceFolder folder((root / "service").string());
    EXPECT_EQ(folder.ReadSet().snapshots.size(), 12U);
    // A name containing ".tmp-" would be a half-finished write left in the service folder.
    for (const auto& entry : fs::directory_iterator(root / "service"))
        EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
    // With an error code remove_all does not throw, so a failed clean-up cannot fail the test.
    std::error_code ignored;
    fs::remove_all(root, ignored);
}

}  // namespace
