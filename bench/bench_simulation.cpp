// Headless play as `--simulate` runs it: the start to the first frame, and game seconds per real
// second with one unit and with a full board at a late floor, saves flushed to the disk. Counters:
// "game_s_per_s", and "over_budget", the frames that took longer than a sixtieth of a second.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/scene_composition.h"
#include "app/simulation.h"
#include "persistence/save_codec.h"
#include "persistence/save_files.h"
#include "platform/app/data_paths.h"
#include "platform/app/local_clock.h"
#include "platform/app/random.h"
#include "platform/engine/scene.h"
#include "platform/files/atomic_file.h"
#include "state/cls_data.h"

namespace {

namespace fs = std::filesystem;

fs::path FreshFolder(const std::string& name) {
    fs::path folder = fs::temp_directory_path() / ("zibbet-bench-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder / "Data");
    return folder;
}

// Forty units of the higher ranks at floor 500: every cell shoots, and a lost wave saves two files.
void SaveFullBoard(const fs::path& folder) {
    const std::string data = (folder / "Data").string();
    std::vector<int> board(40);
    for (std::size_t i = 0; i < board.size(); ++i) board[i] = 30 - static_cast<int>(i % 8);
    atomic_file::Replace(data + std::string(save_files::kNemo), save_codec::Encode(board));
    atomic_file::Replace(data + std::string(save_files::kBattleInfo),
                         save_codec::Encode(ClsData::PlayBattleInfoStru{500, 500, 490}));
}

void Simulate(benchmark::State& state, bool fullBoard) {
    const double gameSeconds = static_cast<double>(state.range(0));
    double real = 0;
    long over = 0;
    for ([[maybe_unused]] auto _ : state) {
        state.PauseTiming();
        const fs::path folder = FreshFolder(fullBoard ? "full" : "one");
        if (fullBoard) SaveFullBoard(folder);
        ClsData::ResetToInitial();
        ClsData::IsShowDebug = false;
        app::Random::Seed(1);
        app::LocalClock::SetStart(1'772'366'400);
        LaunchOptions options;
        options.headless = true;
        options.dataDir = folder.string();
        options.gamesServiceDir = (folder / "games-service").string();
        options.simulateSeconds = gameSeconds;
        app::DataPaths::SetPersistentDataPath(options.dataDir);
        app::DataPaths::SetGamesServicePath(options.gamesServiceDir);
        std::ostringstream out;
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        RunSimulation(options, out);
        real += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.PauseTiming();
        const std::string text = out.str();
        const auto at = text.find(" ms: ");
        if (at != std::string::npos) over += std::stol(text.substr(at + 5));
        fs::remove_all(folder);
        state.ResumeTiming();
    }
    state.counters["game_s_per_s"] = gameSeconds * static_cast<double>(state.iterations()) / real;
    state.counters["over_budget"] = static_cast<double>(over) / static_cast<double>(state.iterations());
}

void BM_SimulateOneUnit(benchmark::State& state) {
    Simulate(state, false);
}
BENCHMARK(BM_SimulateOneUnit)->Arg(3600)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_SimulateFullBoardLateFloor(benchmark::State& state) {
    Simulate(state, true);
}
BENCHMARK(BM_SimulateFullBoardLateFloor)->Arg(3600)->Unit(benchmark::kMillisecond)->Iterations(1);

// What a headless run does before its first frame: the scene composed, one frame run.
void BM_HeadlessStartToFirstFrame(benchmark::State& state) {
    const fs::path folder = FreshFolder("start");
    app::DataPaths::SetPersistentDataPath(folder.string());
    app::DataPaths::SetGamesServicePath((folder / "games-service").string());
    for ([[maybe_unused]] auto _ : state) {
        ClsData::ResetToInitial();
        engine::Scene scene;
        scene.Answers()->SetWaitForExpected(true);
        ComposeScene(scene);
        scene.RunFrame();
    }
    fs::remove_all(folder);
}
BENCHMARK(BM_HeadlessStartToFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace
