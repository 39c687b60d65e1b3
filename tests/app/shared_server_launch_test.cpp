// native-only: runs the real games server.
// The command line's games server options, with the real server.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/engine/answer_queue.h"
#include "platform/services/network_games_service.h"
#include "support/game_process.h"
#include "support/games_server_process.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using services::Outcome;

// Plays several devices against one server. Each device is a folder under root_, so a second Game
// call with the same name continues with the files the first one left, while a new name starts as
// a new device.
struct SharedServerLaunch : ::testing::Test {
    // A server with its own folder for each test, so no account or score carries over between
    // tests.
    void SetUp() override { server_ = std::make_unique<GamesServerProcess>(root_ / "server"); }
    void TearDown() override { server_.reset(); }
    GameResult Game(const std::string& device, std::vector<std::string> options, const std::string& script) {
        GameProcess process;
        process.arguments = {"--headless",
                             "--data-dir",
                             (root_ / device).string(),
                             "--games-service-dir",
                             (root_ / "unused").string(),
                             "--script",
                             "-"};
        // The script argument "-" makes the game read its commands from standard input, which is
        // filled from script.
        process.arguments.insert(process.arguments.end(), options.begin(), options.end());
        process.input = script;
        return RunGame(process);
    }
    // A device of the player, driven through the games service itself: it reached `floor` and
    // hands out a link code.
    std::string CodeOfAPlayerAt(int floor) {
        // Answers of the service wait in this queue and reach their callbacks when it is drained.
        auto answers = std::make_shared<engine::AnswerQueue>();
        answers->SetWaitForExpected(true);
        // The service reads the frame through a reference to this local, so it is declared before
        // the service and outlives it.
        std::int64_t frame = 0;
        services::NetworkGamesService player(services::NetworkGamesServiceOptions{
            server_->Url(), (root_ / "a" / "device.json").string(), "top_wave", answers,
            [&] { return frame; }, [] { return std::string("mina"); }});
        EXPECT_TRUE(player.Activate().Ok());
        Outcome last;
        services::LinkCode code;
        // Completes one request: moves to the next frame, drains the queue so that the callback
        // fills last, and checks the outcome. It has to follow each request before the next one is
        // made, since they share last.
        const auto run = [&] {
            ++frame;
            answers->Drain();
            EXPECT_TRUE(last.Ok()) << last.message;
        };
        player.Authenticate([&](const Outcome& outcome) { last = outcome; });
        run();
        player.ReportScore(floor, "top_wave", [&](const Outcome& outcome) { last = outcome; });
        run();
        player.CreateLinkCode([&](const Outcome& outcome, const services::LinkCode& made) {
            last = outcome;
            code = made;
        });
        run();
        return code.code;
    }

    TempFolder folder_{"shared-server"};
    // Refers into folder_ and therefore has to be declared after it. server_ comes later still, so
    // it is destroyed before the folder it works in.
    const fs::path& root_ = folder_.Path();
    std::unique_ptr<GamesServerProcess> server_;
};

// What the entry popup says once the link at start has answered, and the best floor once the game runs.
const char* const kAfterTheLink =
    "wait 2.5\ntext LblEnterTitle\ntap BtnLinkCancel\ntap BtnStart\nwait 1\ntext LblBattleMaxFloor\n";

TEST_F(SharedServerLaunch, ALinkCodeJoinsThePlayerAtStartAndTheBestFloorFollows) {
    // The arguments are evaluated first, so the player has reported floor 3 and holds a code
    // before device b starts.
    const GameResult joined =
        Game("b", {"--games-service", server_->Url(), "--link-code", CodeOfAPlayerAt(3)}, kAfterTheLink);
    EXPECT_EQ(joined.exitCode, 0) << joined.err;
    EXPECT_EQ(joined.out, "Linked\nBest: 3\n") << joined.err;
    struct stat device {};
    ASSERT_EQ(::stat((root_ / "b" / "Data" / "device.json").c_str(), &device), 0);
    // The mask leaves the permission bits: the file may be read and written by its owner and by
    // nobody else.
    EXPECT_EQ(device.st_mode & 0777, 0600U);

    // A device that has played on an account of its own is asked first, unless told to replace.
    const std::string played = "wait 2\n";
    // This first run gives device c an account of its own, with a best floor of 1.
    ASSERT_EQ(Game("c", {"--games-service", server_->Url()}, played).exitCode, 0);
    // The script taps BtnLinkCancel at the question, so the device keeps its own best of 1 and not
    // the 4 behind the code. The next call adds --link-replace, is not asked, and shows 4.
    EXPECT_EQ(
        Game("c", {"--games-service", server_->Url(), "--link-code", CodeOfAPlayerAt(4)}, kAfterTheLink).out,
        "Replace progress?\nBest: 1\n");
    EXPECT_EQ(
        Game("c", {"--games-service", server_->Url(), "--link-code", CodeOfAPlayerAt(4), "--link-replace"},
             kAfterTheLink)
            .out,
        "Linked\nBest: 4\n");
    EXPECT_EQ(Game("d", {"--games-service", server_->Url(), "--link-code", "BBBB-BBBB"}, kAfterTheLink).out,
              "Enter code\nBest: 1\n")
        << "a wrong code leaves the entry open with its message, and the game signs in as itself";
}

TEST_F(SharedServerLaunch, PlainHttpToAnotherMachineIsRefusedBeforeTheGameStarts) {
    // The running server plays no part here: the option is judged by its address alone.
    const GameResult refused = Game("e", {"--games-service", "http://games.example.org"}, "wait 1\n");
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_NE(refused.err.find("only for a server on this machine"), std::string::npos) << refused.err;
    // No Data folder means that the refusal came before the game wrote anything for this device.
    EXPECT_FALSE(fs::exists(root_ / "e" / "Data"));
}

}  // namespace
