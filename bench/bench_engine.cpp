// One engine frame of a busy scene: 500 objects, 200 running routines, 100 trigger bodies.
#include <benchmark/benchmark.h>

#include "platform/engine/scene.h"
#include "platform/engine/trigger_body.h"

namespace {

// Fills one scene with 500 moving objects under a single parent, gives the first 200 a routine
// that never ends and the first 100 a trigger body as well, then times single frames of it.
struct Walker : engine::Behaviour {
    float speed = 0.1f;
    void Update() override { Object().Translate(0, speed * GetScene().DeltaTime()); }
    engine::Routine Tick() {
        for (;;) co_await engine::WaitSeconds(0.02);
    }
};

void BM_FrameOfBusyScene(benchmark::State& state) {
    engine::Scene scene;
    auto& field = scene.Create("field");
    for (int i = 0; i < 500; ++i) {
        auto& object = field.CreateChild("object" + std::to_string(i));
        // Rows of 25: object 30 is column 5 of row 1, so it starts at x = 5 * 0.08 - 1 = -0.6 and
        // y = 0.1 - 1 = -0.9.
        const int column = i % 25, row = i / 25;
        object.localPosition = {static_cast<float>(column) * 0.08f - 1, static_cast<float>(row) * 0.1f - 1,
                                0};
        auto& walker = object.AddBehaviour<Walker>();
        if (i < 200) walker.StartRoutine(walker.Tick(), "Tick");
        if (i < 100) object.AddBehaviour<engine::TriggerBody>(0.03f, 0.03f);
    }
    scene.RunFrames(2);
    for ([[maybe_unused]] auto _ : state) scene.RunFrame();
    state.counters["routines"] = static_cast<double>(scene.Routines().RunningCount());
}
BENCHMARK(BM_FrameOfBusyScene)->Unit(benchmark::kMicrosecond);

}  // namespace
