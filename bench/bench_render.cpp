// Frame draw time with the software renderer at 720x1280: a busy screen of 90 sprites, 60 labels, 10 bars.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "app/scene_composition.h"
#include "board/battle_manager.h"
#include "combat/nemo_test.h"
#include "platform/app/data_paths.h"
#include "platform/engine/scene.h"
#include "platform/render/draw_list.h"
#include "platform/sdl/offscreen.h"
#include "platform/ui/label.h"
#include "platform/ui/progress_bar.h"
#include "platform/ui/sprite.h"
#include "state/cls_data.h"

namespace {

// Board, enemies, arrows and a menu bar, laid out as the game's screen is.
void BuildBusyScreen(engine::Scene& scene) {
    engine::GameObject& root = scene.Create("Canvas");
    root.localScale = {2.0f / 1280, 2.0f / 1280, 1};
    auto add = [&](engine::GameObject& parent, float x, float y) -> engine::GameObject& {
        engine::GameObject& o = parent.CreateChild("o");
        o.localPosition = {x, y, 0};
        return o;
    };
    char name[32];
    for (int i = 0; i < 40; ++i) {  // 40 cells: tile, unit, badge; a label on every other one
        engine::GameObject& cell = add(root, -300.0f + (i % 8) * 86, 40.0f - (i / 8) * 86);
        cell.AddBehaviour<ui::Sprite>(80, 80, "Tile");
        if (i % 2 == 0) {
            std::snprintf(name, sizeof name, "RankNemo%02d_Clear", i % 38 + 1);
            add(cell, 0, 0).AddBehaviour<ui::Sprite>(70, 70, name);
            add(cell, 0, -30).AddBehaviour<ui::Label>(80, 24, 18).text = std::to_string(i * 1234);
        }
    }
    for (int i = 0; i < 10; ++i) {  // enemies with a life bar and two labels
        engine::GameObject& enemy = add(root, -300.0f + i * 66, 300.0f + (i % 3) * 40);
        std::snprintf(name, sizeof name, "Mon%02d", i);
        enemy.AddBehaviour<ui::Sprite>(64, 64, name);
        add(enemy, 0, -40).AddBehaviour<ui::ProgressBar>(60, 8).value = 0.1f * i;
        add(enemy, 0, 44).AddBehaviour<ui::Label>(80, 24, 18).text = std::to_string(i) + ",234A";
        add(enemy, 0, 70).AddBehaviour<ui::Label>(80, 24, 16).text = "-" + std::to_string(99 * i);
    }
    for (int i = 0; i < 10; ++i) {  // arrows in flight, turned
        engine::GameObject& arrow = add(root, -200.0f + i * 40, 200.0f);
        arrow.localRotation = -40.0f + i * 8;
        arrow.AddBehaviour<ui::Sprite>(10, 40, "Arrow");
    }
    for (int i = 0; i < 20; ++i) {  // the status and menu rows: ten icons, twenty texts
        engine::GameObject& item = add(root, -330.0f + (i % 10) * 73, -470.0f - (i / 10) * 90);
        if (i < 10) item.AddBehaviour<ui::Sprite>(64, 64, i % 2 == 0 ? "IconMoney" : "Button");
        add(item, 0, -36).AddBehaviour<ui::Label>(72, 22, 16).text = i % 2 == 0 ? "골드 12,345" : "Menu";
    }
}

// Times the drawing of each frame (mean, and p99 as a counter); with `advance`, a frame of play runs
// untimed between two drawings.
void TimeDraws(benchmark::State& state, engine::Scene& scene, bool advance) {
    sdl::Offscreen canvas;
    if (!canvas.Error().empty()) {
        state.SkipWithError(canvas.Error().c_str());
        return;
    }
    canvas.Draw(scene);  // images and text textures are made on the first frame
    std::vector<double> ms;
    for (auto _ : state) {
        if (advance) {
            state.PauseTiming();
            scene.RunFrame();
            state.ResumeTiming();
        }
        const auto start = std::chrono::steady_clock::now();
        canvas.Draw(scene);
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(ms.begin(), ms.end());
    state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
    render::DrawList list;
    render::BuildDrawList(scene, list);
    state.counters["items"] = static_cast<double>(list.items.size());
}

void BM_DrawFrame(benchmark::State& state) {
    engine::Scene scene;
    BuildBusyScreen(scene);
    TimeDraws(state, scene, false);
}
BENCHMARK(BM_DrawFrame)->Unit(benchmark::kMillisecond);

void BM_BuildDrawList(benchmark::State& state) {
    engine::Scene scene;
    BuildBusyScreen(scene);
    render::DrawList list;
    for (auto _ : state) {
        render::BuildDrawList(scene, list);
        benchmark::DoNotOptimize(list.items.data());
    }
}
BENCHMARK(BM_BuildDrawList)->Unit(benchmark::kMicrosecond);

// The game itself with every cell open and full, a wave on the field, arrows and damage numbers flying.
void BM_DrawFullGame(benchmark::State& state) {
    app::DataPaths::SetPersistentDataPath("/tmp/zibbet-bench-render");
    ClsData::IsShowDebug = false;
    engine::Scene scene;
    ComposeScene(scene);
    scene.Tap(RunTitleUntilStart(scene));
    ClsData::PlayWaitNemoInfo.G_NemoTrainingCount = 40;
    for (int i = 0; i < 40; ++i) {
        ClsData::gridUse[static_cast<std::size_t>(i)] = i % 38 + 1;
        BattleManager::instance->AddBaseTile(i);
        BattleManager::instance->nemoScript[static_cast<std::size_t>(i)]->SetNemoActive(true);
    }
    BattleManager::instance->UnitSettingNemo();
    ClsData::PlayBattleInfo.G_CurrFloor = 400;  // enemies that live long enough to fill the lane
    scene.RunSeconds(12);
    TimeDraws(state, scene, true);
}
BENCHMARK(BM_DrawFullGame)->Unit(benchmark::kMillisecond);

}  // namespace
