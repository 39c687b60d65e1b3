// Frame draw time with the software renderer at 720x1280: a busy screen of sprites, labels and bars, the
// game with a full board, and its busiest battle.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "app/scene_composition.h"
#include "board/battle_manager.h"
#include "combat/cls_damage_show.h"
#include "combat/enemy_test2.h"
#include "combat/nemo_test.h"
#include "combat/object_pool.h"
#include "platform/app/data_paths.h"
#include "platform/app/random.h"
#include "platform/engine/scene.h"
#include "platform/render/draw_list.h"
#include "platform/sdl/offscreen.h"
#include "platform/text/number_format.h"
#include "platform/ui/label.h"
#include "platform/ui/progress_bar.h"
#include "platform/ui/sprite.h"
#include "process_folder.h"
#include "progression/cls_nemo_level_up_create.h"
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
        const int row = i / 8;
        engine::GameObject& cell = add(root, -300.0f + (i % 8) * 86, 40.0f - row * 86);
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
        const int row = i / 10;
        engine::GameObject& item = add(root, -330.0f + (i % 10) * 73, -470.0f - row * 90);
        if (i < 10) item.AddBehaviour<ui::Sprite>(64, 64, i % 2 == 0 ? "IconMoney" : "Button");
        add(item, 0, -36).AddBehaviour<ui::Label>(72, 22, 16).text = i % 2 == 0 ? "골드 12,345" : "Menu";
    }
}

// On a shared machine a frame's wall time also counts the waits for a processor; its own processor time
// does not.
double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

double P99(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, values.size() * 99 / 100)];
}

// Times the drawing of each frame (mean, and p99 of wall and processor time as counters); `advance` runs
// untimed between two drawings. Timing starts after a second of frames, once the images, texts and the kept
// picture of what stands still have been made.
template <typename Advance>
void TimeDraws(benchmark::State& state, engine::Scene& scene, Advance advance) {
    sdl::Offscreen canvas;
    if (!canvas.Error().empty()) {
        state.SkipWithError(canvas.Error().c_str());
        return;
    }
    for (int i = 0; i < 60; ++i) {
        advance();
        canvas.Draw(scene);
    }
    std::vector<double> ms;
    std::vector<double> cpuMs;
    for ([[maybe_unused]] auto _ : state) {
        state.PauseTiming();
        advance();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = ThreadCpuMs();
        canvas.Draw(scene);
        cpuMs.push_back(ThreadCpuMs() - cpuStart);
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["p99_ms"] = P99(ms);
    state.counters["p99_cpu_ms"] = P99(cpuMs);
    render::DrawList list;
    render::BuildDrawList(scene, list);
    state.counters["items"] = static_cast<double>(list.items.size());
}

void BM_DrawFrame(benchmark::State& state) {
    engine::Scene scene;
    BuildBusyScreen(scene);
    TimeDraws(state, scene, [] {});
}
BENCHMARK(BM_DrawFrame)->Unit(benchmark::kMillisecond);

void BM_BuildDrawList(benchmark::State& state) {
    engine::Scene scene;
    BuildBusyScreen(scene);
    render::DrawList list;
    for ([[maybe_unused]] auto _ : state) {
        render::BuildDrawList(scene, list);
        benchmark::DoNotOptimize(list.items.data());
    }
}
BENCHMARK(BM_BuildDrawList)->Unit(benchmark::kMicrosecond);

// Ten seconds of play, the same frames in every run: a battle's frames differ from second to second.
constexpr int kPlayedFrames = 600;

// The game itself with every cell open and full and a wave started on a late floor, from a new player's
// saves each time.
void StartFullGame(engine::Scene& scene) {
    static const ProcessFolder saves("zibbet-bench-render");
    saves.Empty();
    const std::filesystem::path& folder = saves.Path();
    app::DataPaths::SetPersistentDataPath(folder.string());
    app::DataPaths::SetGamesServicePath((folder / "games-service").string());
    ClsData::ResetToInitial();
    ClsData::IsShowDebug = false;
    app::Random::Seed(1);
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
}

// Arrows and damage numbers flying, as the game's own pool hands them out.
void BM_DrawFullGame(benchmark::State& state) {
    engine::Scene scene;
    StartFullGame(scene);
    scene.RunSeconds(12);
    TimeDraws(state, scene, [&] { scene.RunFrame(); });
}
BENCHMARK(BM_DrawFullGame)->Unit(benchmark::kMillisecond)->Iterations(kPlayedFrames);

// The busiest battle: five enemies on the lane, forty arrows and forty-seven damage numbers in the
// air, each kept topped up between frames as the old ones land or fade.
class PeakBattle {
  public:
    void TopUp() {
        BattleManager& battle = *BattleManager::instance;
        for (std::size_t k = 0; k < kEnemies; ++k) {
            EnemyTest2& enemy = *battle.enemieScript[k];
            const bool nearCastle = enemy.Object().localPosition.y > battle.EnemyCreatePos.y + 700;
            if (!enemy.Object().ActiveSelf() || nearCastle)
                enemy.ReSetPos(battle.EnemyCreatePos + engine::Vec3{0, 140.0f * static_cast<float>(k), 0});
            if (!enemy.Object().ActiveSelf()) enemy.SetEnemyActive(true);
        }
        std::erase_if(arrows_, [](engine::GameObject* o) { return !o->ActiveSelf(); });
        while (arrows_.size() < kArrows) arrows_.push_back(Arrow(made_++));
        CapNumbers();
    }

  private:
    static constexpr std::size_t kEnemies = 5;
    static constexpr std::size_t kArrows = 40;
    static constexpr std::size_t kNumbers = 47;

    // Hits add numbers of their own: the oldest beyond the count go back early, and the count is kept.
    void CapNumbers() {
        const engine::GameObject& board = *BattleManager::instance->enemieScript[0]->Object().Parent();
        std::vector<engine::GameObject*> shown;
        for (const auto& child : board.Children())
            if (child->ActiveSelf() && child->GetBehaviour<ClsDamageShow>() != nullptr)
                shown.push_back(child.get());
        for (std::size_t i = kNumbers; i < shown.size(); ++i)
            ObjectPool::Instance()->PushToPool("DamageShow", shown[i - kNumbers], nullptr);
        for (std::size_t i = shown.size(); i < kNumbers; ++i) Number(made_++);
    }

    // From a unit towards an enemy, caught somewhere along its flight.
    engine::GameObject* Arrow(int n) {
        BattleManager& battle = *BattleManager::instance;
        NemoTest& unit = *battle.nemoScript[static_cast<std::size_t>(n * 7 % 40)];
        const engine::Vec3 from = unit.ArrowPos->Position();
        const engine::Vec3 to =
            battle.enemieScript[static_cast<std::size_t>(n) % kEnemies]->Object().Position();
        const float angle = std::atan2(to.y - from.y, to.x - from.x) * 57.29578f;
        const float along = static_cast<float>(n % 5) / 5.0f;
        engine::GameObject* arrow = ObjectPool::Instance()->PopFromPool("Arrow01", nullptr);
        arrow->SetParent(*unit.Object().Parent());
        arrow->localScale = {1.3f, 1.3f, 1};
        arrow->SetPosition(from + (to - from) * along);
        arrow->SetName(text::FormatNumber(angle, "###00.0") + "$1000");
        arrow->SetActive(true);
        return arrow;
    }

    // Every colour a damage number can take, scattered over the lane.
    void Number(int n) {
        static const char* const kShown[] = {"999", "12A", "345B", "7C", "88D", "1E", "5F", "640"};
        BattleManager& battle = *BattleManager::instance;
        engine::GameObject* number = ObjectPool::Instance()->PopFromPool("DamageShow", nullptr);
        const engine::GameObject& enemy =
            battle.enemieScript[static_cast<std::size_t>(n) % kEnemies]->Object();
        number->SetParent(*enemy.Parent());
        number->localScale = {0.7f, 0.7f, 1};
        number->SetPosition(enemy.Position() + engine::Vec3{0.02f * static_cast<float>(n % 7 - 3),
                                                            0.015f * static_cast<float>(n % 5 - 2), 0});
        number->SetName(kShown[n % 8]);
        number->SetActive(true);
    }

    std::vector<engine::GameObject*> arrows_;
    int made_ = 0;
};

// The unit level-up panel and its 38 rows shown over the battle, as the menu bar shows it.
void OpenLevelUpPanel(engine::Scene& scene) {
    for (const auto& top : scene.Root().Children())
        if (top->Name() == "UIRoot")
            for (const auto& child : top->Children())
                if (child->Name() == "_PanBaseNemoUP") {
                    child->SetActive(true);
                    child->SetPosition({0, 0, 0});
                }
    ClsNemoLevelUpCreate::instance->SetStartIE();
}

// With the level-up panel open over the lower board (panel:1), and with the whole board in view.
void BM_DrawPeakGame(benchmark::State& state) {
    engine::Scene scene;
    StartFullGame(scene);
    scene.RunSeconds(4);
    if (state.range(0) == 1) OpenLevelUpPanel(scene);
    PeakBattle peak;
    peak.TopUp();
    TimeDraws(state, scene, [&] {
        scene.RunFrame();
        peak.TopUp();
    });
}
BENCHMARK(BM_DrawPeakGame)
    ->ArgName("panel")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kPlayedFrames);

}  // namespace
