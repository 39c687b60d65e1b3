// native-only: runs the game's executable.
// Speed work must not change a single result of the game: whole runs compared with kept outputs.
// A change that means to alter results writes NAME.actual beside the test; copy it over the kept file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "support/game_process.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// The sanitizer build is several times slower: it plays the first hours, whose table lines are the
// first lines of the whole day's.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kShortRuns = true;
#else
constexpr bool kShortRuns = false;
#endif

std::string Kept(const std::string& name) {
    std::ifstream in(fs::path(ZIBBET_TEST_DATA) / "results" / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

bool StartsWith(const std::string& line, const std::string& prefix) {
    return line.rfind(prefix, 0) == 0;
}

// What a simulation prints, less the lines that time the machine.
std::string Results(const std::string& out) {
    std::string kept;
    for (const std::string& line : Lines(out))
        if (!StartsWith(line, "frames: ") && !StartsWith(line, "start to the first frame: ") &&
            !StartsWith(line, "frame time "))
            kept += line + '\n';
    return kept;
}

// The first n lines of a text.
std::string Head(const std::string& text, std::size_t n) {
    std::string head;
    const std::vector<std::string> lines = Lines(text);
    for (std::size_t i = 0; i < n && i < lines.size(); ++i) head += lines[i] + '\n';
    return head;
}

// The first line where two texts part, for a message that fits on a screen.
std::string FirstDifference(const std::string& expected, const std::string& actual) {
    const std::vector<std::string> e = Lines(expected), a = Lines(actual);
    for (std::size_t i = 0; i < std::max(e.size(), a.size()); ++i) {
        const std::string& x = i < e.size() ? e[i] : "(end)";
        const std::string& y = i < a.size() ? a[i] : "(end)";
        if (x == y) continue;
        std::size_t at = 0;
        while (at < x.size() && at < y.size() && x[at] == y[at]) ++at;
        const std::size_t from = at > 60 ? at - 60 : 0;
        return "line " + std::to_string(i + 1) + ", column " + std::to_string(at + 1) + "\n  kept: ..." +
               x.substr(from, 160) + "\n  now:  ..." + y.substr(from, 160);
    }
    return "none";
}

struct SameResults : ::testing::Test {
    // Runs the game in the scratch folder, so the paths in its dumps are the same on every machine.
    GameResult Run(std::vector<std::string> arguments) const {
        GameProcess process;
        process.arguments = std::move(arguments);
        process.workingDir = root_.string();
        process.environment = {{"HOME", (root_ / "home").string()}, {"TMPDIR", root_.string()}};
        return RunGame(process);
    }
    static void ExpectSame(const std::string& name, const std::string& expected, const std::string& actual) {
        if (expected == actual) return;
        std::ofstream(name + ".actual", std::ios::binary) << actual;
        ADD_FAILURE() << name << " differs from the kept output at " << FirstDifference(expected, actual)
                      << "\nthe whole output is in " << (fs::current_path() / (name + ".actual")).string();
    }
    TempFolder temp_{"same-results"};
    const fs::path& root_ = temp_.Path();
};

TEST_F(SameResults, AutoPlayedGamesGiveTheKeptHourlyTables) {
    struct Case {
        std::string kept;
        std::vector<std::string> arguments;
        int hours;
        int shortHours;
    };
    for (const Case& c : {Case{"auto-24h.txt", {"--auto"}, 24, 2},
                          Case{"auto-speed2-2h.txt", {"--auto", "--speed2"}, 2, 1}}) {
        SCOPED_TRACE(c.kept);
        const int hours = kShortRuns ? c.shortHours : c.hours;
        std::vector<std::string> arguments{"--headless", "--simulate", std::to_string(hours * 3600)};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const GameResult run = Run(arguments);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const std::string kept = Kept(c.kept);
        ASSERT_FALSE(kept.empty()) << "no kept output " << c.kept;
        if (hours == c.hours) {
            ExpectSame(c.kept, kept, Results(run.out));
        } else {
            // The heading and one line an hour, from hour 0.
            const auto tableLines = static_cast<std::size_t>(hours) + 2;
            ExpectSame(c.kept, Head(kept, tableLines), Head(Results(run.out), tableLines));
        }
    }
}

TEST_F(SameResults, AScriptedFirstSessionDumpsTheKeptStates) {
    const GameResult run = Run({"--headless", "--data-dir", "data", "--games-service-dir", "service",
                                "--seed", "7", "--now", "2026-03-01 10:00:00", "--lang", "en", "--script",
                                (fs::path(ZIBBET_TEST_DATA) / "results" / "first-session.script").string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string kept = Kept("first-session.dumps");
    ASSERT_FALSE(kept.empty());
    ExpectSame("first-session.dumps", kept, run.out);
}

}  // namespace
