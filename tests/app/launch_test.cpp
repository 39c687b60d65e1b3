// The executable's start: what it refuses before it touches a save, and where it puts them.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "persistence/save_codec.h"
#include "persistence/save_files.h"
#include "state/cls_data.h"
#include "support/game_process.h"
#include "support/loopback_http_server.h"

namespace {

namespace fs = std::filesystem;

// Every test gets a root folder of its own, named from the process id and the clock's tick count,
// so that test processes running side by side do not share saves. The game itself runs as a
// separate process, so these tests see only its exit code, its output and the files it leaves
// below the root.
struct Launch : ::testing::Test {
    void SetUp() override {
        const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
        root_ = fs::temp_directory_path() /
                ("zibbet-launch-" + std::to_string(::getpid()) + "-" + std::to_string(stamp));
        fs::create_directories(root_ / "work");
    }
    void TearDown() override {
        // The overload with an error code reports failure instead of throwing, so a folder that
        // cannot be removed does not turn a finished test into a failed one.
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }
    // A headless run that could only ever touch folders below root_.
    GameProcess Headless(std::vector<std::string> arguments) const {
        GameProcess process;
        process.arguments = {"--headless"};
        // The caller's arguments go after --headless, so a test names only what it is about.
        process.arguments.insert(process.arguments.end(), arguments.begin(), arguments.end());
        // An entry of nullopt stands for a variable that is not set. Of these folders only "work"
        // exists beforehand; "home" appears only if the game makes it.
        process.environment = {{"HOME", (root_ / "home").string()},
                               {"XDG_DATA_HOME", std::nullopt},
                               {"TMPDIR", (root_ / "work").string()}};
        process.workingDir = (root_ / "work").string();
        return process;
    }
    std::vector<std::uint8_t> Bytes(const fs::path& path) const {
        // Binary mode keeps the bytes as stored. A file that cannot be opened gives an empty
        // vector rather than an error, which then reaches the decoder.
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    fs::path root_;
};

// The script is checked before the data folder is made: a wrong path must end with code 2 and one
// exact message, and must not leave even an empty folder.
TEST_F(Launch, AScriptThatCannotRunLeavesNoSaveBehind) {
    fs::create_directories(root_ / "a folder");
    const struct {
        const char* name;
        fs::path script;
        std::string error;
    } rows[] = {
        {"folder", root_ / "a folder",
         "zibbet: the script \"" + (root_ / "a folder").string() + "\" is a folder, not a file\n"},
        {"missing", root_ / "missing.txt",
         "zibbet: cannot open the script \"" + (root_ / "missing.txt").string() +
             "\": No such file or directory\n"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const GameResult run =
            RunGame(Headless({"--data-dir", (root_ / "data").string(), "--script", row.script.string()}));
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.err, row.error);
        // Both rows name the same data folder, so one made during the first row would fail the
        // second as well.
        EXPECT_FALSE(fs::exists(root_ / "data"));
    }
}

// A relative XDG_DATA_HOME counts as if it were not set, so the saves go to .local/share below
// HOME. Without HOME no place is left, and the game refuses to start.
TEST_F(Launch, TheDataFolderFollowsTheXdgRulesAndNeedsAHome) {
    GameProcess relative = Headless({"--script", "-"});
    relative.input = "quit\n";
    relative.environment["XDG_DATA_HOME"] = "relative";
    const GameResult played = RunGame(relative);
    EXPECT_EQ(played.exitCode, 0) << played.err;
    // The names in save_files bring their own leading slash. It has to be cut off, because joining
    // a path with an absolute one drops the left side.
    EXPECT_TRUE(
        fs::exists(root_ / "home/.local/share/zibbet/Data" / std::string(save_files::kSetting).substr(1)));
    // The process works in root_/work, so a relative path taken literally would have made its
    // folder here.
    EXPECT_FALSE(fs::exists(root_ / "work/relative"));

    // Unset and relative must end in the same refusal, word for word.
    for (const std::optional<std::string>& xdg :
         {std::optional<std::string>{}, std::optional<std::string>{"relative"}}) {
        GameProcess homeless = Headless({"--script", "-"});
        homeless.input = "quit\n";
        homeless.environment["HOME"] = std::nullopt;
        homeless.environment["XDG_DATA_HOME"] = xdg;
        const GameResult refused = RunGame(homeless);
        EXPECT_EQ(refused.exitCode, 2);
        EXPECT_EQ(
            refused.err,
            "zibbet: no data folder: HOME is not set and XDG_DATA_HOME holds no absolute path; set one of "
            "them, or name the folders with --data-dir DIR and --games-service-dir DIR\n");
        // This folder is both the working folder and TMPDIR, so its being empty rules out stray
        // saves and temporary files alike.
        EXPECT_TRUE(fs::is_empty(root_ / "work"));
    }
}

TEST_F(Launch, ASimulationWithoutATemporaryFolderSaysSo) {
    // No --data-dir is given, so the simulation has to find a temporary folder, and TMPDIR names
    // one that was never made.
    GameProcess simulate = Headless({"--simulate", "1"});
    const std::string missing = (root_ / "gone").string();
    simulate.environment["TMPDIR"] = missing;
    const GameResult run = RunGame(simulate);
    EXPECT_EQ(run.exitCode, 2);
    // rfind with position 0 matches only at the very start. The text between this beginning and
    // the closing advice is left open, since it is not compared.
    EXPECT_EQ(run.err.rfind("zibbet: no folder for temporary files (TMPDIR is \"" + missing + "\": ", 0), 0u)
        << run.err;
    EXPECT_NE(run.err.find("set TMPDIR to a folder, or name one with --data-dir DIR\n"), std::string::npos)
        << run.err;
}

// The quit saves carry a time stamp; a clock past the last year it can show still saves them all.
TEST_F(Launch, AClockPastTheLastYearStillSavesOnQuit) {
    const fs::path data = root_ / "data";
    GameProcess late =
        Headless({"--data-dir", data.string(), "--now", "9999-12-31 23:59:00", "--script", "-"});
    // The script waits 1.1 + 70 = 71.1 seconds from 23:59:00, which takes the clock eleven seconds
    // into the year 10000. That year would need a fifteenth digit, so the stamp stays at the last
    // second of 9999.
    late.input = "wait 1.1\ntap BtnStart\nwait 70\nquit\n";
    const GameResult run = RunGame(late);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const fs::path folder = data / "Data";
    const auto slots =
        save_codec::Decode<ClsData::PlayAdStru>(Bytes(folder / std::string(save_files::kAd).substr(1)));
    const auto pool = save_codec::Decode<ClsData::PlayWaitNemoStru>(
        Bytes(folder / std::string(save_files::kWaitNemo).substr(1)));
    EXPECT_EQ(slots.SaveTime, "99991231235959");
    EXPECT_EQ(pool.saveTime, "99991231235959");
}

// The version check of a real run asks the address given on the command line, and the run waits for the
// answer in the frame after the question, so the script sees the notice at once.
TEST_F(Launch, TheDatabaseEndpointOfTheCommandLineIsAskedForTheVersion) {
    // The answer takes 300 ms, so a run that went on without waiting could print the label before
    // the notice is in it.
    LoopbackHttpServer server({.body = "\"2.0.0\"", .delayMs = 300});
    GameProcess run =
        Headless({"--data-dir", (root_ / "data").string(), "--games-service-dir",
                  (root_ / "service").string(), "--db-endpoint", server.Endpoint(), "--script", "-"});
    // There is no quit here: running out of lines also ends the run with code 0.
    run.input = "frames 2\ntext VersionDesc\n";
    const GameResult result = RunGame(run);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, "There is a new version.Please upgrade.\n");
    EXPECT_EQ(server.LastPath(), "/qrvVersion.json");
}

}  // namespace
