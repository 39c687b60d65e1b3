// Counts every allocation of this test program, so a test can tell a frame that takes memory.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/engine/scene.h"
#include "platform/engine/trigger_body.h"

namespace {

std::atomic<long> allocations{0};

}  // namespace

void* operator new(std::size_t bytes) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* block = std::malloc(bytes != 0 ? bytes : 1)) return block;
    throw std::bad_alloc();
}
void operator delete(void* block) noexcept {
    std::free(block);
}
void operator delete(void* block, std::size_t /*bytes*/) noexcept {
    std::free(block);
}
// The library's temporary buffers take the non-throwing form and give it back through the sized one:
// both must come from the same allocator.
void* operator new(std::size_t bytes, const std::nothrow_t& /*tag*/) noexcept {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(bytes != 0 ? bytes : 1);
}
void operator delete(void* block, const std::nothrow_t& /*tag*/) noexcept {
    std::free(block);
}

namespace {

using engine::GameObject;
using engine::Routine;
using engine::WaitSeconds;

// What a battle does all the time: shows a pooled object that drifts for a while and hides itself,
// moving it between parents, with arrows flying through targets.
struct Floating : engine::Behaviour {
    GameObject* pool = nullptr;
    GameObject* field = nullptr;
    void OnEnabled() override {
        StartRoutine(Drift(), "Drift");
        StartRoutine(End(), "End");
    }
    Routine Drift() {
        for (;;) {
            co_await WaitSeconds(0.03);
            Object().Translate(0, 0.01f);
        }
    }
    Routine End() {
        co_await WaitSeconds(0.5);
        Object().SetParent(*pool);
        Object().SetActive(false);
    }
};

struct Launcher : engine::Behaviour {
    GameObject* pool = nullptr;
    GameObject* field = nullptr;
    int frame = 0;
    void Update() override {
        if (++frame % 7 != 0) return;
        for (const auto& item : pool->Children()) {
            if (item->ActiveSelf()) continue;
            GameObject& shown = *item;
            shown.SetParent(*field);
            shown.localPosition = {0, 0, 0};
            shown.SetActive(true);
            return;
        }
    }
};

struct Flying : engine::Behaviour {
    float speed;
    explicit Flying(float s) : speed(s) {}
    void FixedUpdate() override {
        Object().Translate(speed * GetScene().FixedDeltaTime(), 0);
        if (Object().localPosition.x > 1) Object().localPosition.x = -1;
    }
    void OnTriggerEnter(GameObject& /*other*/) override { ++hits; }
    int hits = 0;
};

TEST(SteadyFrame, TakesNoMemory) {
    engine::Scene scene;
    auto& field = scene.Create("field");
    auto& pool = scene.Create("pool");
    for (int i = 0; i < 8; ++i) {
        auto& item = pool.CreateChild("DamageShow" + std::to_string(i));
        item.SetActive(false);
        auto& floating = item.AddBehaviour<Floating>();
        floating.pool = &pool;
        floating.field = &field;
    }
    auto& launcher = scene.Create("launcher").AddBehaviour<Launcher>();
    launcher.pool = &pool;
    launcher.field = &field;
    std::vector<Flying*> arrows;
    for (int i = 0; i < 10; ++i) {
        auto& target = field.CreateChild("EnemyUnit" + std::to_string(i));
        target.localPosition = {-0.9f + 0.2f * static_cast<float>(i), 0, 0};
        target.AddBehaviour<engine::TriggerBody>(0.05f, 0.05f);
        auto& arrow = field.CreateChild("Arrow" + std::to_string(i));
        arrow.localPosition = {0, 0, 0};
        arrow.AddBehaviour<engine::TriggerBody>(0.02f, 0.02f);
        arrows.push_back(&arrow.AddBehaviour<Flying>(0.5f + 0.1f * static_cast<float>(i)));
    }
    scene.RunSeconds(10);  // the pools, lists and kept buffers reach their size

    const long before = allocations.load();
    scene.RunFrames(600);
    EXPECT_EQ(allocations.load() - before, 0);
    EXPECT_GT(arrows[0]->hits, 10) << "the frames did the work";
    EXPECT_GT(scene.Routines().RunningCount(), 0u);
}

}  // namespace
