// native-only: runs the game's executable.
// The simulation as a player runs it: the real auto-play and speed buttons pressed, the report drawn.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/balance_report.h"
#include "support/game_process.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Each test starts the executable as a process of its own and judges it by exit code, printed
// figures and the files it leaves in a temporary folder.
struct Simulation : ::testing::Test {
    void SetUp() override {}
    // Puts the two fixed flags before the test's own arguments. HOME and TMPDIR both lie in the
    // temporary folder, so files placed by those variables stay out of the home of whoever runs
    // the tests.
    GameResult Simulate(std::vector<std::string> arguments) const {
        GameProcess process;
        process.arguments = {"--headless", "--simulate"};
        process.arguments.insert(process.arguments.end(), arguments.begin(), arguments.end());
        process.environment = {{"HOME", (root_ / "home").string()}, {"TMPDIR", root_.string()}};
        return RunGame(process);
    }
    // Reads the number behind the first "name: ", so "merges: 12" gives 12. A missing figure gives
    // -1, which fails a check for 0 as well as one for more than 0.
    static long Figure(const std::string& out, const std::string& name) {
        std::smatch found;
        if (!std::regex_search(out, found, std::regex(name + ": ([0-9]+)"))) return -1;
        return std::stol(found[1]);
    }
    // Must stay above root_: members are initialised in order of declaration, and root_ refers to
    // the path this one holds.
    TempFolder temp_{"simulation"};
    const fs::path& root_ = temp_.Path();
};

TEST_F(Simulation, AutoPlayAndDoubleSpeedArePressedAndTheReportIsAPortraitPng) {
    const fs::path chart = root_ / "chart.png";
    const GameResult run = Simulate({"30", "--auto", "--speed2", "--report", chart.string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_GT(Figure(run.out, "merges"), 0) << run.out;
    // At 60 frames a second 30 game seconds take 1800 frames; double speed halves that.
    EXPECT_EQ(Figure(run.out, "frames"), 900) << "30 game seconds at double speed\n" << run.out;

    std::ifstream in(chart, std::ios::binary);
    const std::vector<unsigned char> png{std::istreambuf_iterator<char>(in), {}};
    // Width and height are the four-byte numbers at offsets 16 and 20, so 24 bytes cover every
    // read below.
    ASSERT_GE(png.size(), 24u);
    EXPECT_EQ(std::string(png.begin() + 1, png.begin() + 4), "PNG");
    const auto be32 = [&](std::size_t at) {
        return (png[at] << 24) | (png[at + 1] << 16) | (png[at + 2] << 8) | png[at + 3];
    };
    EXPECT_EQ(be32(16), 720);
    EXPECT_EQ(be32(20), 1280);
}

TEST_F(Simulation, WithoutAutoPlayNobodyMerges) {
    const GameResult run = Simulate({"30"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(Figure(run.out, "merges"), 0) << run.out;
    EXPECT_EQ(Figure(run.out, "frames"), 1800) << run.out;
}

// A simulated game given a data folder still plays alone: the player's leaderboard neither hears
// of its floors nor hands it the player's best floor.
TEST_F(Simulation, ANamedDataFolderKeepsThePlayersGamesServiceOutOfIt) {
    const GameResult run = Simulate({"30", "--data-dir", (root_ / "game").string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_FALSE(fs::exists(root_ / "home" / ".local" / "share" / "zibbet-games-service"));
}

// Saves older than ten minutes open the offline earnings popup over the buttons auto play needs.
TEST_F(Simulation, AutoPlayOnAFolderOfOldSavesClosesTheOfflinePopupFirst) {
    const std::string game = (root_ / "game").string();
    // Leaves saves in the folder that the second run, named two hours later, opens as old ones.
    ASSERT_EQ(Simulate({"30", "--data-dir", game, "--now", "2027-01-01 10:00:00"}).exitCode, 0);
    const GameResult run = Simulate({"30", "--auto", "--data-dir", game, "--now", "2027-01-01 12:00:00"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_GT(Figure(run.out, "merges"), 0) << run.out;
}

TEST(BalanceTable, OneLinePerGameHour) {
    std::vector<balance::HourSample> hours(2);
    // The purse of 228556986 prints as 228,556A: the last three digits are cut, not rounded.
    hours[1] = {1, 170, 219, BigInteger(228556986), 13, 9052, 1, 20, 9446};
    std::ostringstream out;
    balance::PrintTable(hours, out);
    EXPECT_EQ(out.str(),
              " hour  floor   best       purse  rank   merges  lost  quests   saves\n"
              "    0      0      0           0     0        0     0       0       0\n"
              "    1    170    219    228,556A    13     9052     1      20    9446\n");
}

}  // namespace
