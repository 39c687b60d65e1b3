// native-only: runs the real games server.
// The game against the real games server: two data folders are two devices of one player.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "app/scene_composition.h"
#include "platform/app/data_paths.h"
#include "platform/numeric/big_integer.h"
#include "platform/services/network_games_service.h"
#include "platform/services/player_name.h"
#include "platform/services/service_addresses.h"
#include "platform/ui/label.h"
#include "shell/cloud_save.h"
#include "shell/game_google_manager.h"
#include "shell/game_records.h"
#include "state/cls_data.h"
#include "support/game_fixture.h"
#include "support/games_server_process.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using game_records::Difference;
using game_records::FromSaveFiles;
using game_records::GameText;

// Runs the games server as a process of its own and points the game at it, so sign-in, linking and
// cloud saves get real answers. The helpers tap through the screens as a player would, and run the
// frames each step needs before its result is read.
class SharedServer : public GameFixture {
  protected:
    void SetUp() override {
        // The server has to run before its address can be asked for, and address and player name
        // must stand before the base SetUp puts the game together.
        server_ = std::make_unique<GamesServerProcess>(serverFolder_.Path());
        services::ServiceAddresses::SetGamesServiceUrl(server_->Url());
        services::SetPlayerName("mina");
        GameFixture::SetUp();
    }
    void TearDown() override {
        // Goes in the opposite order: the game ends while the server is still there, then the
        // static address and name are emptied for later tests, then the server goes.
        GameFixture::TearDown();
        services::ServiceAddresses::SetGamesServiceUrl("");
        services::SetPlayerName("");
        server_.reset();
    }
    // Waits out the logo and the sign-in a second after the start.
    void StartSignedIn() {
        StartGame();
        RunSeconds(1.2);
        ASSERT_TRUE(GameGoogleManager::instance->IsSignedIn()) << ClsData::G_UserID;
    }
    std::string Text(const std::string& label) { return Find(label).GetBehaviour<ui::Label>()->text; }
    void OpenSettings() {
        // A second tap on the settings button would close the panel, so it is tapped only while
        // the cloud button cannot be found.
        if (Scene().Find("SprCloudSave") == nullptr) Tap("SprMenuSet");
        RunFrames(1);
    }
    // A cloud save or load, confirmed, run to its result.
    std::string Cloud(const std::string& button) {
        OpenSettings();
        Tap(button);
        Tap("BtnCloudOK");
        // Four frames are enough even with a slow server, because a frame waits for an expected
        // answer unless told otherwise; Cloudflag false shows the operation is over. Title and
        // message are copied before Cancel closes the popup they are read from.
        RunFrames(4);
        EXPECT_FALSE(CloudSave::instance->Cloudflag);
        std::string title = Text("PopUpCloud/txtTitle");
        cloudMessage_ = Text("PopUpCloud/txtMsg");
        Tap("BtnCloudCancel");
        return title;
    }
    std::string NewLinkCode() {
        OpenSettings();
        Tap("SprLinkDevice");
        RunFrames(2);
        // The minutes left count down while the code is on show.
        RunSeconds(59);
        // The two readings stand on either side of a minute's change: 10 after 59 s, 9 one second
        // later.
        EXPECT_EQ(Text("LblLinkMinutes"), "10 min left");
        RunSeconds(1);
        EXPECT_EQ(Text("LblLinkMinutes"), "9 min left");
        std::string code = Text("LblLinkCode");
        Tap("BtnLinkCodeClose");
        return code;
    }
    // Types the code on the keypad and confirms; a question about this device's own progress is
    // answered with OK as well.
    void EnterCode(const std::string& code) {
        OpenSettings();
        Tap("SprEnterCode");
        // The dash is part of the code as shown but is not typed, so it is skipped; any other
        // character presses the key named after it, such as BtnKey7 for 7.
        for (const char letter : code)
            if (letter != '-') Tap(std::string("BtnKey") + letter);
        Tap("BtnLinkOK");
        RunFrames(2);
    }
    // Another data folder on the same server; `folder` empty goes back to the first.
    void SwitchToDevice(const fs::path& folder) {
        // The old game has to finish while its scene and folder are still in place. The statics
        // are then reset, so what the next device knows comes from its own folder or the server.
        // dataDir_ stays as it was, which is why tests pass the folder on explicitly.
        RunQuitHandling(Scene());
        scene_.reset();
        fs::create_directories(folder);
        app::DataPaths::SetPersistentDataPath(folder.string());
        ClsData::ResetToInitial();
        ClsData::IsShowDebug = false;
        Compose();
    }
    // Some play: a floor reached, time played, gold earned.
    static void Play(int floor, float seconds) {
        // Changes memory alone; nothing is saved here. Floor 3 gives 3000000 gold, so the games of
        // two devices can be told apart by several values.
        ClsData::PlayBattleInfo.G_CurrFloor = floor;
        ClsData::PlayBattleInfo.G_MaxFloor = floor;
        ClsData::PlayGameInfo.G_GameCurrPlayTime = seconds;
        ClsData::PlayGameInfo.G_Money = BigInteger::Parse(std::to_string(floor) + "000000");
    }

    TempFolder serverFolder_{"games-server"};
    std::unique_ptr<GamesServerProcess> server_;
    std::string cloudMessage_;  // what the last cloud operation said under its title
};

TEST_F(SharedServer, ALinkedDeviceLoadsTheGameAndTheBestFloorAndSavesItBack) {
    const fs::path deviceA = dataDir_;
    const fs::path deviceB = dataDir_ / "device-b";
    StartSignedIn();
    const std::string playerA = GameGoogleManager::instance->Service().GetLocalPlayer().id;
    Play(3, 100);
    GameGoogleManager::instance->ReportLeaderBoard();
    RunFrames(2);
    EXPECT_NE(ClsData::G_msg.find("ReportScore Success"), std::string::npos) << ClsData::G_msg;
    ASSERT_EQ(Cloud("SprCloudSave"), "Cloud Save OK");
    const std::string gameA = GameText(cloud::CaptureGame());
    const std::string code = NewLinkCode();
    ASSERT_EQ(code.size(), 9U) << code;

    SwitchToDevice(deviceB);
    StartSignedIn();
    EXPECT_NE(GameGoogleManager::instance->Service().GetLocalPlayer().id, playerA)
        << "a device of its own first";
    EnterCode(code);
    // Its first sign-in reported floor 1 to an account of its own: leaving it is asked first.
    EXPECT_EQ(Text("LblEnterTitle"), "Replace progress?");
    EXPECT_NE(Text("LblEnterMsg").find("best wave 1,"), std::string::npos) << Text("LblEnterMsg");
    // This second OK agrees to give up the separate account; the player id then has to be the one
    // of device A.
    Tap("BtnLinkOK");
    RunFrames(3);
    EXPECT_EQ(Text("LblEnterTitle"), "Linked");
    EXPECT_EQ(GameGoogleManager::instance->Service().GetLocalPlayer().id, playerA);
    EXPECT_EQ(Text("LblBattleMaxFloor"), "Best: 3") << "the shared best floor is taken over at once";
    Tap("BtnLinkOK");
    ASSERT_EQ(Cloud("SprCloudLoad"), "Load Cloud OK");
    EXPECT_EQ(Difference(GameText(cloud::CaptureGame()), gameA), "");
    EXPECT_EQ(Difference(GameText(FromSaveFiles(deviceB, cloud::CaptureGame())), gameA), "")
        << "the save files hold the load";
    EXPECT_EQ(Text("LblBattleMaxFloor"), "Best: 3");

    Play(5, 400);
    ASSERT_EQ(Cloud("SprCloudSave"), "Cloud Save OK");
    const std::string gameB = GameText(cloud::CaptureGame());
    SwitchToDevice(deviceA);
    StartSignedIn();
    ASSERT_EQ(Cloud("SprCloudLoad"), "Load Cloud OK");
    EXPECT_EQ(Difference(GameText(cloud::CaptureGame()), gameB), "");
    EXPECT_EQ(Text("LblBattleMaxFloor"), "Best: 5");
}

// What the game sees when the cloud is busy elsewhere: its commit succeeds, and the longer game stays.
TEST_F(SharedServer, TheLongerPlayedOfTwoCommitsOnOneRevisionStaysAndBothAreToldTheySucceeded) {
    using services::ConflictStrategy;
    using services::Outcome;
    const fs::path folderB = dataDir_ / "device-b";
    // A bare service client with its own device.json and thus its own identity. It shares the
    // scene's answer queue and frame count, so RunFrames is what delivers its callbacks.
    auto device = [&](const fs::path& folder) {
        return std::make_unique<services::NetworkGamesService>(services::NetworkGamesServiceOptions{
            server_->Url(), (folder / "device.json").string(), "top_wave", Scene().Answers(),
            [this] { return Scene().FrameCount(); }});
    };
    auto a = device(dataDir_);
    auto b = device(folderB);
    ASSERT_TRUE(a->Activate().Ok());
    ASSERT_TRUE(b->Activate().Ok());
    Outcome last;
    const auto keep = [&](const Outcome& outcome, auto&&...) { last = outcome; };
    a->Authenticate(keep);
    RunFrames(1);
    ASSERT_TRUE(last.Ok()) << last.message;
    // Without the link, a and b would be two players with separate saved games, and their commits
    // could never meet.
    services::LinkCode code;
    a->CreateLinkCode([&](const Outcome& outcome, const services::LinkCode& made) {
        last = outcome;
        code = made;
    });
    RunFrames(1);
    b->LinkDevice(code.code, false, keep);
    RunFrames(1);
    ASSERT_TRUE(last.Ok()) << last.message;

    services::SavedGameMetadata opened;
    // The request is followed by one frame, in which its answer fills last and opened; the
    // returned copy stays as it is when the next open overwrites them.
    const auto open = [&](services::GamesService& service) {
        service.OpenWithAutomaticConflictResolution(
            "slot", services::DataSource::ReadNetworkOnly, ConflictStrategy::UseLongestPlaytime,
            [&](const Outcome& outcome, const services::SavedGameMetadata& metadata) {
                last = outcome;
                opened = metadata;
            });
        RunFrames(1);
        EXPECT_TRUE(last.Ok()) << last.message;
        return opened;
    };
    services::SavedGameMetadata kept;
    const auto commit = [&](services::GamesService& service, const services::SavedGameMetadata& at,
                            std::int64_t played, const std::string& data) {
        service.CommitUpdate(at, {played, "a game"}, {data.begin(), data.end()},
                             [&](const Outcome& outcome, const services::SavedGameMetadata& metadata) {
                                 last = outcome;
                                 kept = metadata;
                             });
        RunFrames(1);
        return last;
    };
    // Each round opens before it commits, so these commits follow one another without conflict and
    // bring the slot to revision 5.
    for (int played = 1; played <= 5; ++played) ASSERT_TRUE(commit(*a, open(*a), played, "early").Ok());
    const services::SavedGameMetadata atA = open(*a);
    const services::SavedGameMetadata atB = open(*b);
    ASSERT_EQ(atA.revision, 5);
    ASSERT_EQ(atB.revision, 5);
    EXPECT_TRUE(commit(*a, atA, 2000, "longer").Ok()) << last.message;
    EXPECT_EQ(kept.revision, 6);
    // Still based on revision 5 while the slot is at 6. The played times decide, 1000 against
    // 2000, so the stored game stays, no revision 7 arises, and b gets the winner's metadata with
    // a success.
    EXPECT_TRUE(commit(*b, atB, 1000, "shorter").Ok()) << "held, and told it succeeded: " << last.message;
    EXPECT_EQ(kept.revision, 6);
    EXPECT_EQ(kept.playedTimeMillis, 2000) << "the metadata of the game that stayed";
    std::string read;
    b->ReadBinaryData(open(*b), [&](const Outcome& outcome, const std::vector<std::uint8_t>& data) {
        last = outcome;
        read.assign(data.begin(), data.end());
    });
    RunFrames(1);
    EXPECT_EQ(read, "longer");

    // The same rule for a whole set.
    services::SavedGameSet set;
    const auto readSet = [&](services::GamesService& service) {
        service.ReadSavedGameSet(services::DataSource::ReadNetworkOnly,
                                 [&](const Outcome& outcome, const services::SavedGameSet& got) {
                                     last = outcome;
                                     set = got;
                                 });
        RunFrames(1);
        return set;
    };
    // Both set commits name this one revision as their base, so the second is out of date as soon
    // as the first is in.
    const std::int64_t base = readSet(*a).revision;
    services::SavedGameSetCommitted committed;
    const auto commitSet = [&](services::GamesService& service, std::int64_t played,
                               const std::string& data) {
        service.CommitSavedGameSet({base,
                                    played,
                                    ConflictStrategy::UseLongestPlaytime,
                                    {{"slot", "set", {data.begin(), data.end()}}}},
                                   [&](const Outcome& outcome, const services::SavedGameSetCommitted& got) {
                                       last = outcome;
                                       committed = got;
                                   });
        RunFrames(1);
        return last;
    };
    ASSERT_TRUE(commitSet(*a, 9000, "set of a").Ok()) << last.message;
    EXPECT_TRUE(committed.keptProposed);
    EXPECT_TRUE(commitSet(*b, 8000, "set of b").Ok()) << last.message;
    // 8000 against 9000: the call succeeds, and keptProposed is what tells b that its set was not
    // the one kept.
    EXPECT_FALSE(committed.keptProposed);
    ASSERT_EQ(readSet(*b).snapshots.size(), 1U);
    EXPECT_EQ(std::string(set.snapshots[0].data.begin(), set.snapshots[0].data.end()), "set of a");
}

// What the player has, in memory and in the save files.
std::string Everything(const fs::path& folder) {
    // Both halves are compared as one text, so a change that reached only memory or only the files
    // shows as well.
    return GameText(cloud::CaptureGame()) + GameText(FromSaveFiles(folder, cloud::CaptureGame()));
}

TEST_F(SharedServer, AServerThatIsGoneFailsWithTheGamesOwnTextsAndChangesNothing) {
    StartSignedIn();
    Play(4, 50);
    const std::string before = Everything(dataDir_);
    server_->Stop();
    EXPECT_EQ(Cloud("SprCloudSave"), "Cloud Save Error");
    EXPECT_EQ(cloudMessage_, "An error saving the Data in the cloud.");
    EXPECT_EQ(Cloud("SprCloudLoad"), "Load Cloud Error");
    EXPECT_EQ(Everything(dataDir_), before);

    // Nothing listens: the sign-in says why, and the cloud buttons say it failed.
    Restart();
    StartGame();
    RunSeconds(1.2);
    EXPECT_FALSE(GameGoogleManager::instance->IsSignedIn());
    EXPECT_NE(ClsData::G_UserID.find("cannot reach the games server"), std::string::npos)
        << ClsData::G_UserID;
    // Tapped by hand rather than through Cloud(): without a sign-in the failure appears in
    // PopUpMsg, not in the PopUpCloud that Cloud() reads.
    OpenSettings();
    Tap("SprCloudSave");
    Tap("BtnCloudOK");
    EXPECT_EQ(Text("PopUpMsg/txtMsg"), "Cloud Save Fail");
}

TEST_F(SharedServer, ADeviceWhoseSecretTheServerRefusesStaysSignedOut) {
    StartSignedIn();
    RunQuitHandling(Scene());
    const fs::path file = dataDir_ / "Data" / "device.json";
    std::string text;
    {
        std::ifstream in(file);
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The same device with another secret: what a copied or tampered file looks like to the server.
    const auto secret = text.find("\"secret\":\"") + 10;
    // The 10 added above is the length of the key with its quotes, colon and opening quote, so the
    // index is the first character of the value. An A becomes B and anything else A, so the value
    // changes while its length stays.
    text[secret] = text[secret] == 'A' ? 'B' : 'A';
    // The temporary stream is closed at the end of this statement, so the file is complete when
    // the restart reads it.
    std::ofstream(file) << text;
    Restart();
    StartGame();
    RunSeconds(1.2);
    EXPECT_FALSE(GameGoogleManager::instance->IsSignedIn());
    EXPECT_NE(ClsData::G_UserID.find("the games server refused"), std::string::npos) << ClsData::G_UserID;
}

TEST_F(SharedServer, AServerThatNeverAnswersTimesOutAndTheWindowNeverWaitsForIt) {
    StartSignedIn();
    Play(4, 50);
    const std::string before = Everything(dataDir_);
    // A paused server gives no answer but can go on later, unlike the stopped one above.
    server_->Pause();
    // A window's frames run on while the answer is out; the operation shows its progress.
    Scene().Answers()->SetWaitForExpected(false);
    OpenSettings();
    Tap("SprCloudLoad");
    Tap("BtnCloudOK");
    // Thirty frames pass without waiting; the flag still up and the title without a result show
    // the load is under way.
    RunFrames(30);
    EXPECT_TRUE(CloudSave::instance->Cloudflag);
    EXPECT_EQ(Text("PopUpCloud/txtTitle"), "Load Cloud ");
    // An answer late but within the time-out still lands.
    server_->Resume();
    // Waiting is switched on again so that three frames take in the late answer, even if the
    // server needs a moment to go on.
    Scene().Answers()->SetWaitForExpected(true);
    RunFrames(3);
    EXPECT_FALSE(CloudSave::instance->Cloudflag);
    EXPECT_EQ(Text("PopUpCloud/txtTitle"), "Load Cloud Error") << "the cloud holds nothing yet";
    Tap("BtnCloudCancel");

    // Without a window, a frame waits for the client's own time-out, so runs repeat.
    server_->Pause();
    // Cloud() runs four frames, and that is enough because a frame lasts until the time-out.
    EXPECT_EQ(Cloud("SprCloudSave"), "Cloud Save Error");
    server_->Resume();
    EXPECT_EQ(Everything(dataDir_), before);
}

}  // namespace
