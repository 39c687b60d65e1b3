// A whole cloud save and a whole cloud load on the local games service, as the game runs them: from
// the start of the operation to its result, one frame after another. Counters: the frames it took,
// and the files and bytes the service folder holds.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/scene_composition.h"
#include "platform/app/data_paths.h"
#include "platform/app/local_clock.h"
#include "platform/engine/scene.h"
#include "shell/cloud_save.h"
#include "shell/game_google_manager.h"
#include "state/cls_data.h"

namespace {

namespace fs = std::filesystem;

// A started, signed-in game over folders of its own, removed at exit.
class SignedInGame {
  public:
    SignedInGame() {
        root_ = fs::temp_directory_path() / ("zibbet-bench-cloud-" + std::to_string(::getpid()));
        fs::create_directories(root_);
        app::DataPaths::SetPersistentDataPath((root_ / "data").string());
        app::DataPaths::SetGamesServicePath((root_ / "service").string());
        app::LocalClock::SetStart(1'772'366'400);
        ClsData::ResetToInitial();
        ClsData::IsShowDebug = false;
        scene_ = std::make_unique<engine::Scene>();
        scene_->Answers()->SetWaitForExpected(true);
        ComposeScene(*scene_);
        scene_->Tap(RunTitleUntilStart(*scene_));
        while (!GameGoogleManager::instance->IsSignedIn()) scene_->RunFrame();
    }
    ~SignedInGame() {
        scene_.reset();
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }
    // Runs the operation to its end; the number of frames it took.
    int Run(bool save) {
        CloudSave& cloud = *CloudSave::instance;
        save ? cloud.SaveToCloudStart() : cloud.LoadFromCloudStart();
        int frames = 0;
        for (; cloud.Cloudflag; ++frames) scene_->RunFrame();
        if (ClsData::G_CloudFlagSub != 3) throw std::runtime_error("the cloud operation failed");
        return frames;
    }
    void CountFolder(benchmark::State& state) const {
        double files = 0;
        double bytes = 0;
        for (const auto& entry : fs::recursive_directory_iterator(root_ / "service")) {
            if (!entry.is_regular_file()) continue;
            files += 1;
            bytes += static_cast<double>(entry.file_size());
        }
        state.counters["files"] = files;
        state.counters["bytes"] = bytes;
    }

  private:
    fs::path root_;
    std::unique_ptr<engine::Scene> scene_;
};

SignedInGame& Game() {
    static SignedInGame game;
    return game;
}

void BM_CloudSaveWhole(benchmark::State& state) {
    int frames = 0;
    for ([[maybe_unused]] auto _ : state) frames = Game().Run(true);
    state.counters["frames"] = frames;
    Game().CountFolder(state);
}
BENCHMARK(BM_CloudSaveWhole)->Unit(benchmark::kMillisecond);

void BM_CloudLoadWhole(benchmark::State& state) {
    Game().Run(true);
    int frames = 0;
    for ([[maybe_unused]] auto _ : state) frames = Game().Run(false);
    state.counters["frames"] = frames;
    Game().CountFolder(state);
}
BENCHMARK(BM_CloudLoadWhole)->Unit(benchmark::kMillisecond);

}  // namespace
