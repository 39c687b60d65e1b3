// native-only: kills running games.
// The game killed at random moments while it saves, again and again on one folder: every save still
// decodes, the next start leaves no temporary file behind, and the game goes on from where it was.
// Meanwhile a second game tries to start on the folder now and then: it must refuse and take nothing.
// ZIBBET_KILL_TRIALS sets the number of kills (scripts/kill-trials.sh runs a thousand).
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "app/launch.h"
#include "app/scene_composition.h"
#include "persistence/save_codec.h"
#include "persistence/save_files.h"
#include "platform/app/data_paths.h"
#include "platform/app/local_clock.h"
#include "platform/app/random.h"
#include "platform/engine/scene.h"
#include "platform/files/atomic_file.h"
#include "state/cls_data.h"
#include "support/game_process.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

constexpr std::int64_t kClockStart = 1'798'000'000;
// How long a child saves before it is killed, at the most.
constexpr std::chrono::microseconds kLongestRun{150'000};

int Trials() {
    const char* named = std::getenv("ZIBBET_KILL_TRIALS");
    return named != nullptr && std::atoi(named) > 0 ? std::atoi(named) : 50;
}

std::vector<std::uint8_t> Bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Starts a game on `folder`, says so on `started`, waits for a word on `go`, then places, buys, packs
// and merges units for as long as it lives: a save every few frames.
[[noreturn]] void PlayUntilKilled(const fs::path& folder, int trial, int started, int go) {
    app::DataPaths::SetPersistentDataPath(folder.string());
    app::LocalClock::SetStart(kClockStart + trial);
    app::Random::Seed(static_cast<std::uint64_t>(trial));
    ClsData::ResetToInitial();
    ClsData::IsShowDebug = false;
    const auto held = TakeDataFolder(std::cerr);  // as a game's start does
    if (!held) ::_exit(4);
    engine::Scene scene;
    ComposeScene(scene);
    scene.RunSeconds(1.1);  // the logo
    if (auto* start = scene.Find("BtnStart")) scene.Tap(*start);
    char word = 's';
    if (::write(started, &word, 1) != 1 || ::read(go, &word, 1) != 1) ::_exit(3);
    for (;;) {
        for (const char* button :
             {"SprBtnCreateNemoD", "SprBtnCreateNemoF", "SprBtnCreateNemo", "SprBtnCreateNemoReLoad"}) {
            if (auto* shown = scene.Find(button)) scene.Tap(*shown);
        }
        for (int cell = 39; cell >= 1; --cell) {
            const std::string name = "NemoUnit" + std::string(cell < 10 ? "0" : "") + std::to_string(cell);
            if (auto* unit = scene.Find(name)) scene.Tap(*unit);
        }
        scene.RunFrames(6);
    }
}

// What only grows while the game is played: a reset file would take one of them back.
struct Progress {
    int bestFloor = 0;
    int merges = 0;
    BigInteger created{0};
    std::int64_t boardWorth = 0;  // a unit of rank r is worth 2^r: merging keeps the sum, placing adds

    bool AtLeast(const Progress& o) const {
        return bestFloor >= o.bestFloor && merges >= o.merges && created >= o.created &&
               boardWorth >= o.boardWorth;
    }
};

struct Figures {
    int kills = 0;
    int damaged = 0;  // save files that did not decode after a kill
    int resets = 0;   // kills after which the saved progress went back
    int leftoversAfterKill = 0;
    int killsLeavingLeftovers = 0;
    int leftoversAfterStart = 0;
    int secondGames = 0;
    int secondGamesRefused = 0;
};

class Folder {
  public:
    explicit Folder(fs::path data) : data_(std::move(data)) {}

    int Leftovers() const {
        int found = 0;
        for (const auto& entry : fs::directory_iterator(data_)) {
            const std::string name = entry.path().filename().string();
            for (const std::string_view file : save_files::kAll)
                if (atomic_file::IsTemporaryFor(name, file.substr(1))) ++found;
        }
        return found;
    }

    // Decodes every save file there is; counts those that do not.
    int Damaged(Progress& progress) const {
        int damaged = 0;
        const auto take = [&](std::string_view file, auto use) {
            const fs::path path = data_ / std::string(file.substr(1));
            if (!fs::exists(path)) return;
            try {
                use(Bytes(path));
            } catch (const std::exception& e) {
                ++damaged;
                ADD_FAILURE() << file << ": " << e.what();
            }
        };
        using namespace save_codec;
        take(save_files::kSetting, [](const auto& b) { Decode<ClsData::PlaySettingStru>(b); });
        take(save_files::kBattleInfo,
             [&](const auto& b) { progress.bestFloor = Decode<ClsData::PlayBattleInfoStru>(b).G_MaxFloor; });
        take(save_files::kGame,
             [&](const auto& b) { progress.merges = Decode<ClsData::PlayGameStru>(b).G_NemoRankUPCount; });
        take(save_files::kGame2, [](const auto& b) { Decode<ClsData::PlayGameStru2>(b); });
        take(save_files::kAd, [](const auto& b) { Decode<ClsData::PlayAdStru>(b); });
        take(save_files::kNemoCreate, [&](const auto& b) {
            const auto counts = Decode<ClsData::PlayNemoCreateStru>(b);
            progress.created =
                counts.G_NemoCreateDiaCount + counts.G_NemoCreateFragCount + counts.G_NemoCreateMoneyCount;
        });
        take(save_files::kWaitNemo, [](const auto& b) { Decode<ClsData::PlayWaitNemoStru>(b); });
        take(save_files::kNemo, [&](const auto& b) {
            const Board board = Decode<Board>(b);
            if (board.size() != 40) throw std::length_error(std::to_string(board.size()) + " cells");
            progress.boardWorth = 0;
            for (const int rank : board) {
                if (rank < 0 || rank > 38) throw std::out_of_range("rank " + std::to_string(rank));
                if (rank > 0) progress.boardWorth += std::int64_t{1} << rank;
            }
        });
        take(save_files::kQuest, [](const auto& b) { Decode<QuestList>(b); });
        take(save_files::kItem, [](const auto& b) { Decode<ItemList>(b); });
        take(save_files::kReinForce, [](const auto& b) { Decode<ReinForceList>(b); });
        take(save_files::kNemoLevelUp, [](const auto& b) { Decode<NemoLevelList>(b); });
        return damaged;
    }

    std::size_t LogLines() const {
        std::ifstream in(data_ / "ErrorLog.log");
        std::size_t lines = 0;
        for (std::string line; std::getline(in, line);) {
            ++lines;
            ADD_FAILURE() << "log: " << line;
        }
        return lines;
    }

  private:
    fs::path data_;
};

TEST(KillTrials, EverySaveSurvivesAKillAndTheNextRunGoesOn) {
    const TempFolder temp("kill");
    const fs::path& root = temp.Path();
    const Folder folder(root / "Data");
    std::mt19937 random(12345);
    std::uniform_int_distribution<long> delay(0, kLongestRun.count());
    Figures figures;
    Progress last;
    const int trials = Trials();
    GameProcess secondGame;
    secondGame.arguments = {
        "--headless", "--data-dir", root.string(), "--games-service-dir", (root / "service").string(),
        "--script",   "-"};
    secondGame.input = "wait 1.1\ntap BtnStart\nwait 30\nquit\n";
    for (int trial = 1; trial <= trials; ++trial) {
        int started[2];
        int go[2];
        ASSERT_EQ(::pipe(started), 0);
        ASSERT_EQ(::pipe(go), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) PlayUntilKilled(root, trial, started[1], go[0]);
        ::close(started[1]);
        ::close(go[0]);
        char word = 0;
        ASSERT_EQ(::read(started[0], &word, 1), 1) << "the game did not start, trial " << trial;

        // The start has cleared what the kill before left.
        const int left = folder.Leftovers();
        figures.leftoversAfterStart += left;
        EXPECT_EQ(left, 0) << "trial " << trial;
        ASSERT_EQ(::write(go[1], &word, 1), 1);
        // A real pause: the moment of the kill must fall anywhere in the child's saving.
        const long pause = delay(random);
        if (trial % 2 == 0) {
            const long before = delay(random) % (pause + 1);
            std::this_thread::sleep_for(std::chrono::microseconds(before));
            const GameResult second = RunGame(secondGame);
            ++figures.secondGames;
            if (second.exitCode == 2 && second.err.find("is in use by another game") != std::string::npos)
                ++figures.secondGamesRefused;
            else
                ADD_FAILURE() << "trial " << trial << ": a second game did not refuse: " << second.exitCode
                              << " " << second.err;
            std::this_thread::sleep_for(std::chrono::microseconds(pause - before));
        } else {
            std::this_thread::sleep_for(std::chrono::microseconds(pause));
        }
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ::close(started[0]);
        ::close(go[1]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "trial " << trial << " ended by itself, status " << status;
        ++figures.kills;

        const int leftovers = folder.Leftovers();
        figures.leftoversAfterKill += leftovers;
        figures.killsLeavingLeftovers += leftovers > 0 ? 1 : 0;
        Progress now = last;
        figures.damaged += folder.Damaged(now);
        if (!now.AtLeast(last)) {
            ++figures.resets;
            ADD_FAILURE() << "trial " << trial << ": the saved progress went back";
        }
        last = now;
    }
    EXPECT_EQ(folder.LogLines(), 0u);
    EXPECT_GT(last.merges, 0) << "the trials saved nothing worth a check";
    EXPECT_EQ(figures.secondGamesRefused, figures.secondGames);
    std::cout << "kill trials: " << figures.kills << ", damaged files: " << figures.damaged
              << ", reset progress: " << figures.resets
              << ", temporary files left by kills: " << figures.leftoversAfterKill << " (after "
              << figures.killsLeavingLeftovers
              << " kills), left after the next start: " << figures.leftoversAfterStart << "\n"
              << "second games refused: " << figures.secondGamesRefused << " of " << figures.secondGames
              << "\n"
              << "saved progress at the end: best floor " << last.bestFloor << ", merges " << last.merges
              << ", units bought " << last.created.ToString() << "\n";
    std::error_code ignored;
    fs::remove_all(root, ignored);
}

}  // namespace
