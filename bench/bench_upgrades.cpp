// The upgrade panels: drawing the 38-row level-up panel while it scrolls, and one purchase with its saves.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "app/scene_composition.h"
#include "persistence/file_save_load.h"
#include "platform/app/data_paths.h"
#include "platform/engine/scene.h"
#include "platform/sdl/offscreen.h"
#include "platform/ui/row_list.h"
#include "process_folder.h"
#include "progression/cls_nemo_level_up_create.h"
#include "progression/cls_rein_force.h"
#include "progression/cls_rein_force_cteate.h"
#include "state/cls_data.h"

namespace {

// A started game with `panel` shown in front, as the menu bar shows it.
template <class Owner>
void StartWithPanelOpen(engine::Scene& scene, const std::string& panel) {
    static const ProcessFolder saves("zibbet-bench-upgrades");
    app::DataPaths::SetPersistentDataPath(saves.Path().string());
    app::DataPaths::SetGamesServicePath((saves.Path() / "games-service").string());
    ClsData::IsShowDebug = false;
    ComposeScene(scene);
    scene.Tap(RunTitleUntilStart(scene));
    for (const auto& top : scene.Root().Children())
        if (top->Name() == "UIRoot")
            for (const auto& child : top->Children())
                if (child->Name() == panel) {
                    child->SetActive(true);
                    child->SetPosition({0, 0, 0});
                }
    Owner::instance->SetStartIE();
    scene.RunSeconds(1);
}

// Each iteration scrolls the list by a finger's step, runs the frame untimed and times its drawing.
void BM_DrawLevelUpPanelScrolling(benchmark::State& state) {
    engine::Scene scene;
    StartWithPanelOpen<ClsNemoLevelUpCreate>(scene, "_PanBaseNemoUP");
    auto* list = scene.Find("LstNemoLevelUpData")->GetBehaviour<ui::RowList>();
    sdl::Offscreen canvas;
    if (!canvas.Error().empty()) {
        state.SkipWithError(canvas.Error().c_str());
        return;
    }
    canvas.Draw(scene);
    float step = 24;
    std::vector<double> ms;
    for ([[maybe_unused]] auto _ : state) {
        state.PauseTiming();
        if (list->scroll + step < 0 || list->scroll + step > list->ContentHeight() - list->height)
            step = -step;
        list->ScrollBy(step);
        scene.RunFrame();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        canvas.Draw(scene);
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(ms.begin(), ms.end());
    state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
}
BENCHMARK(BM_DrawLevelUpPanelScrolling)->Unit(benchmark::kMillisecond);

// The attack reinforcement bought from a full purse: the purchase, its labels and its two saves, with
// the saves flushed to the disk (argument 1) or not (0).
void BM_ReinforcePurchase(benchmark::State& state) {
    engine::Scene scene;
    StartWithPanelOpen<ClsReinForceCteate>(scene, "_PanBaseReinforce");
    FileSaveLoad::instance->SetFlushToDisk(state.range(0) != 0);
    engine::GameObject& button = *scene.Find("LstReinForceData/0/SprReinforce");
    for ([[maybe_unused]] auto _ : state) {
        state.PauseTiming();
        ClsData::PlayGameInfo.G_Money = BigInteger::Parse("1000000000000000000");
        ClsReinForceCteate::instance->LstReinForceData = ClsReinForceCteate::DefaultList();
        state.ResumeTiming();
        scene.Tap(button);
    }
    benchmark::DoNotOptimize(ClsReinForceCteate::instance->LstReinForceData.data());
}
BENCHMARK(BM_ReinforcePurchase)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
