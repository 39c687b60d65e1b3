// native-only: captures the console through its file descriptors.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "platform/app/local_clock.h"
#include "platform/engine/scene.h"
#include "state/cls_data.h"
#include "state/guard.h"
#include "state/log_mgr.h"
#include "state/singleton.h"
#include "support/temp_folder.h"

namespace {

struct ErrorLog : ::testing::Test {
    void SetUp() override {
        ClsData::ResetToInitial();
        // The log's path follows from this folder, so it is set before the old log is looked up
        // and removed.
        ClsData::G_RootPAthpersistentDataPath = folder.string();
        app::LocalClock::SetStart(1'798'000'000);
        std::filesystem::remove(LogMgr::LogFilePath());
    }
    std::string FileText() const {
        // A log that does not exist gives an empty text rather than a failure, so a search in it
        // simply finds nothing.
        std::ifstream in(LogMgr::LogFilePath());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::string Console(const std::function<void()>& act) {
        ::testing::internal::CaptureStderr();
        act();
        return ::testing::internal::GetCapturedStderr();
    }
    TempFolder temp{"log"};
    // Refers into temp, so temp must stay declared before it.
    const std::filesystem::path& folder = temp.Path();
};

TEST_F(ErrorLog, LevelOneReachesTheFileWhateverTheConsoleSettings) {
    ClsData::IsShowDebug = false;
    // With IsShowDebug off the console stays empty, yet a level 1 entry still goes to the file.
    EXPECT_EQ(Console([] { LogMgr::ShowLog("BattleManager::MergeNemo Error=boom", true, 1); }), "");
    const std::string text = FileText();
    EXPECT_NE(text.find("::BattleManager::MergeNemo Error=boom\n"), std::string::npos) << text;
    EXPECT_TRUE(text.find(" PM::") != std::string::npos || text.find(" AM::") != std::string::npos)
        << "the line starts with the general date and time: " << text;
}

TEST_F(ErrorLog, AClockPastTheLastDateStillWritesTheLine) {
    ClsData::IsShowDebug = false;
    // The expected line carries the last second of the year 9999: a later clock is held at that
    // date and the entry is still written.
    app::LocalClock::SetStart(400'000'000'000);  // about the year 14,645
    LogMgr::ShowLog("ClsGInfo::IfnoCheck Error=late", true, 1);
    const std::string text = FileText();
    EXPECT_NE(text.find("12/31/9999 11:59:59 PM::ClsGInfo::IfnoCheck Error=late\n"), std::string::npos)
        << text;
}

TEST_F(ErrorLog, TracesStayOnTheConsoleAndFollowTheLevel) {
    // IsShowDebug and G_LogLevel keep their values from ResetToInitial here, which let levels 2
    // and 3 through to the console. Lowering G_LogLevel to 1 below silences level 2.
    EXPECT_EQ(Console([] { LogMgr::ShowLog("trace", true, 2); }), "trace\n");
    EXPECT_EQ(Console([] { LogMgr::ShowLog("minor", true, 3); }), "minor\n");
    EXPECT_FALSE(std::filesystem::exists(LogMgr::LogFilePath()));
    ClsData::G_LogLevel = 1;
    EXPECT_EQ(Console([] { LogMgr::ShowLog("trace", true, 2); }), "");
}

// A log that cannot be written, a link among them, takes the entry to the console and nowhere else.
TEST_F(ErrorLog, AFailureToWriteIsReportedOnTheConsoleOnly) {
    ClsData::IsShowDebug = false;
    // Stands for a file that the log must not touch: its text is compared after each row, so an
    // entry written through the link would show.
    const std::filesystem::path elsewhere = folder / "elsewhere.txt";
    std::ofstream(elsewhere) << "kept\n";
    const struct {
        const char* name;
        std::function<void()> make;
    } rows[] = {
        {"no folder", [&] { ClsData::G_RootPAthpersistentDataPath = (folder / "missing").string(); }},
        {"a link to another file",
         [&] { std::filesystem::create_symlink(elsewhere, LogMgr::LogFilePath()); }},
        {"a dangling link",
         [&] { std::filesystem::create_symlink(folder / "made-through-the-link", LogMgr::LogFilePath()); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The first row changes the root folder, so it is restored before the path is asked for
        // again. Removing a link deletes the link itself and leaves its target, which clears the
        // way for the next one.
        ClsData::G_RootPAthpersistentDataPath = folder.string();
        std::filesystem::remove(LogMgr::LogFilePath());
        row.make();
        const std::string console = Console([] { LogMgr::ShowLog("Cls::Op Error=lost", true, 1); });
        // Searching backwards from position 0 can match only at the start, so this is a
        // starts-with test. The entry comes first and the reason second, although IsShowDebug is
        // off.
        EXPECT_EQ(console.rfind("Cls::Op Error=lost\nCom01::ShowLog Error=cannot open ", 0), 0u) << console;
        std::ifstream in(elsewhere);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "kept\n");
        // Opening a dangling link for writing would normally create its target, so the target's
        // absence shows that the link was not followed.
        EXPECT_FALSE(std::filesystem::exists(folder / "made-through-the-link"));
    }
}

TEST_F(ErrorLog, TextFromOutsideCannotSteerTheTerminalOrForgeALine) {
    ClsData::G_LogLevel = 3;
    const std::string console = Console([] {
        // The text mixes a terminal sequence that clears the screen, a line break followed by a
        // made-up dated entry, a bell, a byte that is never valid in UTF-8, and a control
        // character encoded in two bytes.
        LogMgr::ShowLog("Read Error=name \x1b[2J\r\n01/01/2027 1:00:00 AM::forged\x07 \xff \xc2\x9b", true,
                        1);
    });
    // Carriage return and newline take their short escapes; the other bytes become \x and two
    // capital hex digits, so \xc2\x9b turns into eight plain characters.
    const std::string escaped =
        "Read Error=name \\x1B[2J\\r\\n01/01/2027 1:00:00 AM::forged\\x07 \\xFF \\xC2\\x9B";
    EXPECT_EQ(console, escaped + "\n");
    const std::string text = FileText();
    // One newline in the whole file means that the made-up entry stayed inside the real one.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
    EXPECT_NE(text.find("::" + escaped + "\n"), std::string::npos) << text;
}

TEST_F(ErrorLog, GuardLogsTheConventionalTextAndStops) {
    ClsData::IsShowDebug = false;
    int reached = 0;
    // Guard runs the action once, catches what it throws, logs the class, the method and the
    // exception's text, and returns false. GuardOr below returns its first argument instead, here
    // 7.
    const bool ok = Guard("BattleManager", "MergeNemo", [&] {
        ++reached;
        throw std::runtime_error("cell 41");
    });
    EXPECT_FALSE(ok);
    EXPECT_EQ(reached, 1);
    EXPECT_NE(FileText().find("BattleManager::MergeNemo Error=cell 41"), std::string::npos);
    EXPECT_EQ(GuardOr(7, "A", "B", []() -> int { throw std::runtime_error("x"); }), 7);
}

TEST_F(ErrorLog, AFailedRoutineIsLoggedInTheGamesForm) {
    struct BattleManager : engine::Behaviour {
        engine::Routine EnemyActivate() {
            co_await engine::WaitSeconds(2.0);
            throw std::runtime_error("no spawn point");
        }
    };
    ClsData::IsShowDebug = false;
    engine::Scene scene;
    // The LogMgr is in the scene before the routine starts, since the failure is expected to reach
    // the file through the scene and no Guard is used here.
    scene.Create("LogMgr").AddBehaviour<LogMgr>();
    auto& battle = scene.Create("BattleManager").AddBehaviour<BattleManager>();
    battle.StartRoutine(battle.EnemyActivate(), "EnemyActivate");
    // The run lasts as long as the routine's wait, so the throw after it must happen within these
    // two seconds.
    scene.RunSeconds(2.0);
    EXPECT_NE(FileText().find("::BattleManager::EnemyActivate Error=no spawn point\n"), std::string::npos)
        << FileText();
}

TEST(SingletonLookup, WarnsEachTimeWhenThereIsNone) {
    struct Pool : engine::Behaviour {};
    engine::Scene scene;
    // The second pass shows that the warning is not limited to the first lookup.
    for (int i = 0; i < 2; ++i) {
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(Singleton<Pool>::Instance(), nullptr);
        EXPECT_NE(::testing::internal::GetCapturedStderr().find("There's no active "), std::string::npos);
    }
    auto& pool = scene.Create("pool").AddBehaviour<Pool>();
    EXPECT_EQ(Singleton<Pool>::Instance(), &pool);
    // Drops the instance while the pool still exists; the scene that owns it is destroyed when the
    // test ends.
    Singleton<Pool>::Forget();
}

}  // namespace
