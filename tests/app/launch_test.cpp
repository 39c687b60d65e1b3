// native-only: runs the game's executable.
// The executable's start: what it refuses before it touches a save, and where it puts them.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "persistence/save_codec.h"
#include "persistence/save_files.h"
#include "state/cls_data.h"
#include "support/game_process.h"
#include "support/loopback_http_server.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Gives each test a temporary root of its own. Declaration order counts: `root_` refers into
// `temp_`, so `temp_` must be built first. The work folder is made up front because Headless uses
// it both as working directory and as TMPDIR.
struct Launch : ::testing::Test {
    void SetUp() override { fs::create_directories(root_ / "work"); }
    // A headless run that could only ever touch folders below root_.
    GameProcess Headless(std::vector<std::string> arguments) const {
        GameProcess process;
        process.arguments = {"--headless"};
        process.arguments.insert(process.arguments.end(), arguments.begin(), arguments.end());
        // An empty optional stands for a variable that is not set, so an XDG_DATA_HOME of the
        // person running the tests cannot redirect the saves. Tests change single entries of this
        // map to try other surroundings.
        process.environment = {{"HOME", (root_ / "home").string()},
                               {"XDG_DATA_HOME", std::nullopt},
                               {"TMPDIR", (root_ / "work").string()}};
        process.workingDir = (root_ / "work").string();
        return process;
    }
    std::vector<std::uint8_t> Bytes(const fs::path& path) const {
        // A file that is missing or cannot be opened gives an empty vector, not an error; the wait
        // for the first game's output relies on that.
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Every file below `folder` with its content.
    std::map<std::string, std::vector<std::uint8_t>> Contents(const fs::path& folder) const {
        // Keyed by path, so comparing two of these maps shows a file added, removed or changed.
        // The link check comes first because is_regular_file follows links: a link is recorded by
        // name with no content, which also lets a link that points at itself be listed. Folders
        // are left out.
        std::map<std::string, std::vector<std::uint8_t>> files;
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            if (entry.is_symlink())
                files[entry.path().string()] = {};
            else if (entry.is_regular_file())
                files[entry.path().string()] = Bytes(entry.path());
        return files;
    }
    TempFolder temp_{"launch"};
    const fs::path& root_ = temp_.Path();
};

// Whether someone holds the lock of the folder's lock file.
bool Held(const fs::path& lockFile) {
    // Opened without O_CREAT, so the probe never makes the lock file it looks for; a missing file
    // counts as not held.
    const int fd = ::open(lockFile.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    // flock belongs to the open file, so this fresh descriptor competes with the holder's, and
    // LOCK_NB makes it fail at once instead of waiting. If the lock is free the probe takes it for
    // a moment and gives it back on close.
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    ::close(fd);
    return held;
}

void Feed(int fd, const std::string& lines) {
    // The lines must go out in one write. A failed ASSERT in this helper ends the helper, not the
    // test that called it.
    ASSERT_EQ(::write(fd, lines.data(), lines.size()), static_cast<ssize_t>(lines.size()));
}

TEST_F(Launch, ASecondGameOnAFolderInUseRefusesAndTouchesNothing) {
    const fs::path data = root_ / "data";
    const std::vector<std::string> folders = {"--data-dir", data.string(), "--games-service-dir",
                                              (root_ / "service").string()};
    // This game stays alive through the refusals below: its script comes from a descriptor the
    // test keeps open, and its output goes to a file that can be read while it runs.
    GameProcess first = Headless(folders);
    first.arguments.insert(first.arguments.end(), {"--script", "-"});
    first.outputFile = (root_ / "first.out").string();
    int feed = -1;
    const pid_t running = StartFedGame(first, feed);
    // The last line prints the floor, and that output is the sign that play is under way. The loop
    // below looks for it every 5 ms, up to 12000 times, so for about a minute before the test
    // gives up.
    Feed(feed, "wait 1.1\ntap BtnStart\nwait 20\ntext LblBattleCurrFloor\n");
    // The first game waits for its next line once it has printed the floor.
    for (int tries = 0; tries < 12000 && Bytes(root_ / "first.out").empty(); ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_FALSE(Bytes(root_ / "first.out").empty()) << "the first game did not get going";
    ASSERT_TRUE(Held(data / "Data/.lock"));
    // Its last saves may still be on their way to the disk, a flush on a busy disk taking longer than
    // the pause between two checks: settled means no save half written and nothing changing a while.
    const auto halfWritten = [](const auto& files) {
        return std::any_of(files.begin(), files.end(),
                           [](const auto& file) { return file.first.find(".tmp-") != std::string::npos; });
    };
    // `quiet` counts checks in a row that found the same content and no temporary file; one
    // difference sets it back to 0. Five in a row, about half a second, end the wait, and 200
    // checks, about 20 seconds, bound it.
    for (auto [last, tries, quiet] = std::tuple{Contents(data), 0, 0}; tries < 200 && quiet < 5; ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        auto now = Contents(data);
        quiet = now == last && !halfWritten(now) ? quiet + 1 : 0;
        last = std::move(now);
    }
    // A temporary file as a save under way leaves it.
    std::ofstream(data / "Data" / (std::string(save_files::kGame).substr(1) + ".tmp-abc123")) << "half";
    // Taken after the temporary file is planted, so that file is part of what must survive: a
    // start that cleared leftovers before it had the lock would show up as a missing entry.
    const auto before = Contents(data);

    const std::string inUse =
        "the data folder \"" + (data / "Data").string() + "\" is in use by another game";
    GameProcess second = Headless(folders);
    second.arguments.insert(second.arguments.end(), {"--script", "-"});
    second.input = "wait 1.1\ntap BtnStart\nwait 200\nquit\n";
    GameProcess simulated = Headless(folders);
    simulated.arguments.insert(simulated.arguments.end(), {"--simulate", "60"});
    GameProcess imported = Headless({"--data-dir", data.string()});
    // Replaces the whole list, so this run goes without --headless but keeps the environment and
    // working folder set up by Headless.
    imported.arguments = {"--data-dir", data.string(), "--import-save", (root_ / "export.json").string()};
    GameProcess exported = imported;
    // Index 2 is the option after --data-dir and its value; the file name behind it stays, so
    // export and import use the same path.
    exported.arguments[2] = "--export-save";
    // The export stands before the import because it writes the export.json the import names. That
    // file lies outside the data folder and so does not disturb the comparison. The rows hold
    // references, so the processes above must outlive them.
    const struct {
        const char* name;
        const GameProcess& process;
        int status;
        std::string error;
    } rows[] = {
        {"a headless game", second, 2, "zibbet: " + inUse + "\n"},
        {"a simulation", simulated, 2, "zibbet: " + inUse + "\n"},
        {"an export, which needs no lock", exported, 0, ""},
        {"an import", imported, 1,
         "zibbet: cannot import \"" + (root_ / "export.json").string() + "\": " + inUse +
             "; nothing was changed\n"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const GameResult result = RunGame(row.process);
        EXPECT_EQ(result.exitCode, row.status);
        EXPECT_EQ(result.err, row.error);
        const auto now = Contents(data);
        for (const auto& [file, bytes] : before)
            EXPECT_TRUE(now.contains(file) && now.at(file) == bytes) << file << " changed or went";
        // With each earlier file already found unchanged, an equal count leaves no room for a new
        // one.
        EXPECT_EQ(now.size(), before.size()) << "a file was added";
    }
    // The first game takes up its script where it stopped, which shows that the refused starts did
    // not disturb it, and then quits by itself.
    Feed(feed, "wait 100\nquit\n");
    ::close(feed);
    const GameResult firstEnd = WaitGame(running);
    EXPECT_EQ(firstEnd.exitCode, 0);
    EXPECT_FALSE(Held(data / "Data/.lock")) << "the lock goes with its game";
    // The very process that was refused now runs to its end, so it was the lock and not its
    // arguments that stopped it.
    const GameResult after = RunGame(second);
    EXPECT_EQ(after.exitCode, 0) << after.err;
}

// A folder the game may not write to still plays, and the notice tells that its saves fail.
TEST_F(Launch, AFolderTheGameMayNotWriteToStillPlaysAndShowsItsSavesFail) {
    const fs::path data = root_ / "data";
    GameProcess play = Headless({"--data-dir", data.string(), "--script", "-"});
    play.input = "wait 1.1\ntap BtnStart\nwait 20\nquit\n";
    // A normal run first, so that the folder holds saves and a lock file before it is closed to
    // writing.
    ASSERT_EQ(RunGame(play).exitCode, 0);
    for (const bool lockFileMade : {true, false}) {
        SCOPED_TRACE(lockFileMade ? "with its lock file" : "without a lock file");
        // Has to happen while the folder is still writable, since removing a file needs write
        // permission on its folder. The second round relies on the permissions given back at the
        // end of the first.
        if (!lockFileMade) fs::remove(data / "Data/.lock");
        // Read and execute still allow listing the folder and opening its files, which both the
        // game and Contents need, while creating or renaming a file there is refused.
        fs::permissions(data / "Data", fs::perms::owner_read | fs::perms::owner_exec);
        const auto before = Contents(data / "Data");
        GameProcess readOnly = play;
        readOnly.input =
            "wait 1.1\ntap BtnStart\ntap SprBtnCreateNemoD\nwait 1\nbackground 1\nwait 0.5\ndump\nquit\n";
        // Root passes over mode bits, so the game is started without the capabilities that allow
        // it; otherwise its saves would succeed and there would be no trouble to show.
        if (::geteuid() == 0)
            readOnly.wrapper = {"/usr/bin/setpriv", "--inh-caps=-all",
                                "--bounding-set=-dac_override,-dac_read_search", "--"};
        const GameResult result = RunGame(readOnly);
        EXPECT_EQ(result.exitCode, 0) << result.err;
        EXPECT_NE(result.out.find("\"saveTrouble\":\"Saving failed: " + (data / "Data").string() +
                                  ": Permission denied\""),
                  std::string::npos)
            << result.out.substr(result.out.size() > 300 ? result.out.size() - 300 : 0);
        EXPECT_TRUE(Contents(data / "Data") == before);
        // Needed for the next round and for clearing the folder away. The checks above are
        // EXPECTs, so a failed one does not skip this line.
        fs::permissions(data / "Data", fs::perms::owner_all);
    }
}

// A save file the game may not read is no damage: the start stops, naming it, before any write.
TEST_F(Launch, ASaveFileThatCannotBeReadStopsTheStartBeforeAnythingIsWritten) {
    const fs::path data = root_ / "data";
    GameProcess play = Headless({"--data-dir", data.string(), "--script", "-"});
    play.input = "wait 1.1\ntap BtnStart\nwait 200\nquit\n";
    ASSERT_EQ(RunGame(play).exitCode, 0);
    const fs::path purse = data / "Data" / std::string(save_files::kGame).substr(1);
    const fs::path battle = data / "Data" / std::string(save_files::kBattleInfo).substr(1);
    // As root the mode bits bind only without the capabilities that override them.
    const std::vector<std::string> bound = {"/usr/bin/setpriv", "--inh-caps=-all",
                                            "--bounding-set=-dac_override,-dac_read_search", "--"};
    const struct {
        const char* name;
        fs::path file;
        // A function, so that each file is spoiled just before its own row runs and not while the
        // table is built.
        std::function<void()> spoil;
        std::string reason;
    } rows[] = {
        {"no read permission", purse, [&] { fs::permissions(purse, fs::perms::none); },
         "cannot open " + purse.string() + ": Permission denied"},
        {"a link that loops", battle,
         [&] {
             // The real file moves out of the data folder, and a link to itself takes its name.
             // Opening it then fails with a different system error than the row above, and the
             // message must carry that reason too.
             fs::rename(battle, root_ / "kept");
             fs::create_symlink(battle, battle);
         },
         "cannot open " + battle.string() + ": Too many levels of symbolic links"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        row.spoil();
        // Taken after the spoiling, so that the comparison covers what the game does and not what
        // the test did.
        const auto before = Contents(data / "Data");
        // Both ways of running without a window are tried on the same spoiled folder; the first
        // must leave it untouched for the second to meet the same state.
        for (const auto& options :
             {std::vector<std::string>{"--script", "-"}, std::vector<std::string>{"--simulate", "60"}}) {
            GameProcess again = play;
            again.arguments = {"--headless", "--data-dir", data.string()};
            again.arguments.insert(again.arguments.end(), options.begin(), options.end());
            if (::geteuid() == 0) again.wrapper = bound;
            const GameResult result = RunGame(again);
            EXPECT_EQ(result.exitCode, 2) << options[0];
            EXPECT_EQ(result.err, "zibbet: a save file cannot be read (" + row.reason +
                                      "); nothing was changed. Let the game read it, or move it away to "
                                      "start its record anew\n");
            EXPECT_TRUE(Contents(data / "Data") == before) << "a file changed";
        }
        std::error_code ignored;
        // Clears the spoiled file so that it cannot stop the next row's start under the wrong
        // name. On a link, remove takes the link itself and does not follow it.
        fs::remove(row.file, ignored);
    }
}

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
        // Both rows name the same data folder, and it must not exist even afterwards: the script
        // is checked before the folder is made.
        EXPECT_FALSE(fs::exists(root_ / "data"));
    }
}

TEST_F(Launch, TheDataFolderFollowsTheXdgRulesAndNeedsAHome) {
    GameProcess relative = Headless({"--script", "-"});
    relative.input = "quit\n";
    // The XDG rules have a relative path ignored, so the saves belong below HOME. Had it been
    // used, it would have been resolved against the working folder, which is why work/relative is
    // checked.
    relative.environment["XDG_DATA_HOME"] = "relative";
    const GameResult played = RunGame(relative);
    EXPECT_EQ(played.exitCode, 0) << played.err;
    EXPECT_TRUE(
        fs::exists(root_ / "home/.local/share/zibbet/Data" / std::string(save_files::kSetting).substr(1)));
    EXPECT_FALSE(fs::exists(root_ / "work/relative"));

    // Without HOME there is nothing to fall back on, so an XDG_DATA_HOME that is not set and one
    // that is relative must end in the same refusal.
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
        // The working folder is also TMPDIR, so a stray file from either use would show here.
        EXPECT_TRUE(fs::is_empty(root_ / "work"));
    }

    // An absolute folder on the command line makes HOME unnecessary, and the service's folder
    // follows from it without an option of its own.
    GameProcess named = Headless({"--data-dir", (root_ / "named").string(), "--script", "-"});
    named.input = "frames 90\nquit\n";  // past the sign-in, which prepares the service's folder
    named.environment["HOME"] = std::nullopt;
    const GameResult ran = RunGame(named);
    EXPECT_EQ(ran.exitCode, 0) << ran.err;
    EXPECT_TRUE(fs::is_directory(root_ / "named/games-service/saved-games"))
        << "the service beside the saves";
}

TEST_F(Launch, ASimulationWithoutATemporaryFolderSaysSo) {
    GameProcess simulate = Headless({"--simulate", "1"});
    const std::string missing = (root_ / "gone").string();
    simulate.environment["TMPDIR"] = missing;
    const GameResult run = RunGame(simulate);
    EXPECT_EQ(run.exitCode, 2);
    // rfind with position 0 tests for a prefix. The system's own reason follows the colon and is
    // left open here; the advice at the end is searched for separately.
    EXPECT_EQ(run.err.rfind("zibbet: no folder for temporary files (TMPDIR is \"" + missing + "\": ", 0), 0u)
        << run.err;
    EXPECT_NE(run.err.find("set TMPDIR to a folder, or name one with --data-dir DIR\n"), std::string::npos)
        << run.err;
}

// The HTTP client, the mixer and the image writer pull in dozens of libraries; a headless start
// that needs none of them must not load them (the dynamic loader lists each file it opens).
TEST_F(Launch, AHeadlessStartLoadsNoLibraryItDoesNotUse) {
    GameProcess simulate = Headless({"--simulate", "0"});
    // Makes the dynamic loader of glibc write a "file=" line to standard error for each library it
    // handles, which is why err is searched although the run succeeds.
    simulate.environment["LD_DEBUG"] = "files";
    const GameResult run = RunGame(simulate);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Proves that the listing is there. Without it the searches below would find nothing and pass
    // for the wrong reason.
    ASSERT_NE(run.err.find("file=libSDL2-2.0.so.0"), std::string::npos) << "no loader listing:\n" << run.err;
    for (const char* library : {"libcurl.so", "libSDL2_mixer", "libSDL2_image"})
        EXPECT_EQ(run.err.find(std::string("file=") + library), std::string::npos) << library;
}

// The quit saves carry a time stamp; a clock past the last year it can show still saves them all.
TEST_F(Launch, AClockPastTheLastYearStillSavesOnQuit) {
    const fs::path data = root_ / "data";
    GameProcess late =
        Headless({"--data-dir", data.string(), "--now", "9999-12-31 23:59:00", "--script", "-"});
    // The clock starts 60 seconds before the year ends and the script waits 71.1, so the quit
    // falls past the last second of 9999.
    late.input = "wait 1.1\ntap BtnStart\nwait 70\nquit\n";
    const GameResult run = RunGame(late);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const fs::path folder = data / "Data";
    const auto slots =
        save_codec::Decode<ClsData::PlayAdStru>(Bytes(folder / std::string(save_files::kAd).substr(1)));
    const auto pool = save_codec::Decode<ClsData::PlayWaitNemoStru>(
        Bytes(folder / std::string(save_files::kWaitNemo).substr(1)));
    // The stamp stays at the last second of the year, 9999-12-31 23:59:59 written as 14 digits,
    // instead of growing a fifth digit in the year. Two files are decoded to show that the quit
    // went on past the first stamped save.
    EXPECT_EQ(slots.SaveTime, "99991231235959");
    EXPECT_EQ(pool.saveTime, "99991231235959");
}

// The version check of a real run asks the address given on the command line, and the run waits for the
// answer in the frame after the question, so the script sees the notice at once.
TEST_F(Launch, TheDatabaseEndpointOfTheCommandLineIsAskedForTheVersion) {
    // The body is a JSON string, hence the inner quotes. The delay of 300 ms is far longer than
    // two headless frames need, so the notice can appear in time only if the run really waits for
    // the answer.
    LoopbackHttpServer server({.body = "\"2.0.0\"", .delayMs = 300});
    GameProcess run =
        Headless({"--data-dir", (root_ / "data").string(), "--games-service-dir",
                  (root_ / "service").string(), "--db-endpoint", server.Endpoint(), "--script", "-"});
    run.input = "frames 2\ntext VersionDesc\n";
    const GameResult result = RunGame(run);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, "There is a new version.Please upgrade.\n");
    EXPECT_EQ(server.LastPath(), "/qrvVersion.json");
}

}  // namespace
