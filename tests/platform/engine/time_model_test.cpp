/*
 * Checks how waits, physics steps and the time scale map onto whole frames, at 60 frames per
 * second. At scale 1 a frame advances the game clock by 100 ticks, and the scale multiplies that
 * number. Routines record the frame or the order in which they resume, and the tests compare this
 * with exact values, running the scene to just before a resumption and then over it. Compile-time
 * checks come first and fix what a routine may await and take as a parameter.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>
#include "platform/compat/coroutine.h"

#include "platform/engine/object_handle.h"
#include "platform/engine/scene.h"

namespace {

using engine::GameObject;
using engine::Routine;
using engine::Scene;
using engine::WaitFrame;
using engine::WaitSeconds;

// A routine can await only the engine's own waits, whose resumption the scheduler controls.
template <class A>
concept AwaitableInRoutine = requires(Routine::promise_type& promise, A awaitable) {
    // Once a promise type declares await_transform, each co_await written in the routine's body
    // goes through it, so a type without a matching overload cannot be awaited at all.
    promise.await_transform(awaitable);
};
static_assert(AwaitableInRoutine<WaitSeconds> && AwaitableInRoutine<WaitFrame> &&
              AwaitableInRoutine<engine::WaitRoutine> && AwaitableInRoutine<engine::WaitAnswer>);
// These standard types would be awaitable in a plain coroutine, and a routine suspended on one
// would have no wait that the scheduler knows to resume.
static_assert(!AwaitableInRoutine<std::suspend_never> && !AwaitableInRoutine<std::suspend_always>);
// A routine's parameters outlive its waits, so a scene object comes as a handle, never raw.
static_assert(engine::kRoutineParametersAllowed<engine::Behaviour&, engine::ObjectHandle&, int&>);
// Both raw forms are refused, pointer and reference, since the object may be destroyed while the
// routine waits.
static_assert(!engine::kRoutineParametersAllowed<engine::Behaviour&, GameObject*&>);
static_assert(!engine::kRoutineParametersAllowed<const GameObject&>);

struct Recorder : engine::Behaviour {
    std::vector<std::int64_t> frames;
    int fixedSteps = 0;

    Routine WaitOnce(double seconds) {
        co_await WaitSeconds(seconds);
        frames.push_back(GetScene().FrameCount());
    }
    Routine Repeat(double seconds) {
        for (;;) {
            co_await WaitSeconds(seconds);
            frames.push_back(GetScene().FrameCount());
        }
    }
    void FixedUpdate() override { ++fixedSteps; }
};

struct TimeModel : ::testing::Test {
    Scene scene;
    // Initialised from the scene, so it must stay declared after it: members are initialised in
    // declaration order.
    Recorder& recorder = scene.Create("recorder").AddBehaviour<Recorder>();
};

TEST_F(TimeModel, TwoSecondWaitFollowsTheTimeScale) {
    struct Row {
        float scale;
        std::int64_t frame;
    };
    // At scale 1, two seconds are 120 frames of 1/60 s. At scale 2 a frame advances the clock by
    // 2/60 s, so 60 frames are enough.
    for (const Row row : {Row{1.0f, 120}, Row{2.0f, 60}}) {
        SCOPED_TRACE(row.scale);
        Scene fresh;
        auto& r = fresh.Create("r").AddBehaviour<Recorder>();
        fresh.SetTimeScale(row.scale);
        r.StartRoutine(r.WaitOnce(2.0), "WaitOnce");
        // Stops one frame short of the expected one, so that resuming too early is caught as well
        // as resuming late.
        fresh.RunFrames(static_cast<int>(row.frame) - 1);
        EXPECT_TRUE(r.frames.empty()) << "resumed before 2.00 s of game time";
        fresh.RunFrame();
        ASSERT_EQ(r.frames.size(), 1u);
        EXPECT_EQ(r.frames[0], row.frame);
    }
}

TEST_F(TimeModel, TenthOfASecondIsExactlySixFrames) {
    recorder.StartRoutine(recorder.Repeat(0.1), "Repeat");
    scene.RunFrames(18);
    // A wait of 0.1 s is 600 ticks, exactly six frames of 100. Adding up a rounded 1/60 could fall
    // just short and cost a seventh frame.
    EXPECT_EQ(recorder.frames, (std::vector<std::int64_t>{6, 12, 18}));
}

TEST_F(TimeModel, ShortWaitAtSixtyHertzResumesEverySecondFrame) {
    recorder.StartRoutine(recorder.Repeat(0.02), "Repeat");
    scene.RunFrames(8);
    // A wait of 0.02 s is 120 ticks, so frame 1 is too early and frame 2 resumes it. The next wait
    // counts from that frame, not from the moment it was due; otherwise the second resumption
    // would come at tick 240, in frame 3.
    EXPECT_EQ(recorder.frames, (std::vector<std::int64_t>{2, 4, 6, 8}));
}

TEST_F(TimeModel, PhysicsStepsCatchUpAtDoubleSpeed) {
    scene.RunFrame();  // the start hook runs first; steps count from here
    recorder.fixedSteps = 0;
    scene.RunSeconds(1.0);
    // Fifty steps a second means one step for each 0.02 s of game time, so at double speed the
    // same number of frames has to run twice as many.
    EXPECT_EQ(recorder.fixedSteps, 50);
    scene.SetTimeScale(2.0f);
    recorder.fixedSteps = 0;
    scene.RunSeconds(1.0);
    EXPECT_EQ(recorder.fixedSteps, 100);
    EXPECT_FLOAT_EQ(scene.DeltaTime(), 2.0f / 60.0f);
}

TEST_F(TimeModel, AScaleMustMakeAFrameAWholeNumberOfTicks) {
    std::vector<std::string> errors;
    scene.SetErrorLog([&](const std::string& text) { errors.push_back(text); });
    // Accepted, as it makes a frame 150 ticks. A scale of 0.333 would give 33.3 and is refused,
    // like the negative, not-a-number and huge values.
    scene.SetTimeScale(1.5f);
    for (const float refused : {0.333f, -1.0f, std::nanf(""), 1e30f}) {
        SCOPED_TRACE(refused);
        scene.SetTimeScale(refused);
        EXPECT_EQ(scene.TimeScale(), 1.5f);
    }
    EXPECT_EQ(errors.size(), 4u);
    // Searching backwards from position 0 can match only at the very start, so this is a test for
    // the prefix.
    EXPECT_EQ(errors.front().rfind("Scene::SetTimeScale Error=", 0), 0u) << errors.front();
    scene.RunFrame();
    EXPECT_EQ(scene.GameTicks(), 150);
    // Zero is a valid scale: a frame then adds no ticks, and the clock keeps its 150.
    scene.SetTimeScale(0.0f);
    scene.RunFrame();
    EXPECT_EQ(scene.GameTicks(), 150) << "a paused game's clock stands still";
}

TEST_F(TimeModel, RoutineBodyRunsAtOnceUpToItsFirstWait) {
    int before = 0;
    int after = 0;
    // The pointers are parameters, not captures: parameters are copied into the coroutine frame,
    // while captures stay in the lambda object and would dangle if it went away during a wait.
    auto body = [](int* b, int* a) -> Routine {
        ++*b;
        co_await WaitFrame{};
        ++*a;
    };
    recorder.StartRoutine(body(&before, &after), "Body");
    EXPECT_EQ(before, 1);
    EXPECT_EQ(after, 0);
    scene.RunFrame();
    EXPECT_EQ(after, 1);
}

TEST_F(TimeModel, WaitingForAnotherRoutineResumesWhenItEnds) {
    std::vector<std::string> order;
    auto inner = [](std::vector<std::string>* log) -> Routine {
        co_await WaitSeconds(0.5);
        log->push_back("inner");
    };
    auto outer = [](Recorder* self, std::vector<std::string>* log, Routine child) -> Routine {
        // The child has not begun before this call. It starts here, within the outer routine's own
        // start, so its half second counts from the same moment.
        auto handle = self->StartRoutine(std::move(child), "Inner");
        co_await engine::WaitRoutine(handle);
        log->push_back("outer");
    };
    recorder.StartRoutine(outer(&recorder, &order, inner(&order)), "Outer");
    // The inner wait takes 30 frames: 24 have run here, and the next 0.2 s brings the total to 36.
    scene.RunSeconds(0.4);
    EXPECT_TRUE(order.empty());
    scene.RunSeconds(0.2);
    EXPECT_EQ(order, (std::vector<std::string>{"inner", "outer"}));
}

TEST_F(TimeModel, AWaiterResumesInThePassItsRoutineEndsInIfItComesAfterIt) {
    std::vector<std::int64_t> ends;  // the frame of each end, in order
    const auto frame = [this] { return scene.Routines().Frame(); };
    auto inner = [](std::vector<std::int64_t>* log, decltype(frame) at) -> Routine {
        co_await WaitSeconds(0.5);
        log->push_back(at());
    };
    auto waiter = [](std::vector<std::int64_t>* log, decltype(frame) at,
                     engine::RoutineHandle awaited) -> Routine {
        co_await engine::WaitRoutine(awaited);
        log->push_back(at());
    };
    const auto ending = recorder.StartRoutine(inner(&ends, frame), "Inner");
    // Started after the routine it waits for, so it comes later in the pass and can still resume
    // in the frame where that one ends.
    recorder.StartRoutine(waiter(&ends, frame, ending), "Waiter");
    const auto stopped = recorder.StartRoutine(inner(&ends, frame), "Stopped");
    recorder.StartRoutine(waiter(&ends, frame, stopped), "WaitsForTheStopped");
    scene.RunSeconds(0.2);
    // Stopped after 0.2 s of its 0.5, so this routine never records an end; the first entry comes
    // from its waiter.
    recorder.StopRoutine(stopped);
    ASSERT_TRUE(ends.empty());
    scene.RunFrame();
    ASSERT_EQ(ends.size(), 1u) << "a stopped routine's waiter resumes in the next frame";
    scene.RunSeconds(0.5);
    ASSERT_EQ(ends.size(), 3u);
    EXPECT_EQ(ends[1], ends[2]) << "the waiter, later in the pass, resumes in its routine's frame";
}

TEST_F(TimeModel, WaitingForAnAnswerResumesInTheFrameThatDeliversIt) {
    std::vector<std::string> log;
    auto asking = [](std::vector<std::string>* out, std::function<void(int)>* give) -> Routine {
        engine::Answer<int> answer;
        *give = answer.Callback();
        co_await engine::WaitAnswer(answer);
        out->push_back("answer " + std::to_string(std::get<0>(answer.Get())));
    };
    std::function<void(int)> deliver;
    recorder.StartRoutine(asking(&log, &deliver), "Ask");
    scene.RunFrames(3);
    EXPECT_TRUE(log.empty()) << "no answer, no resumption";
    // Posting only queues the call. The answer is given, and the routine resumed, when the next
    // frame takes it from the queue.
    scene.Answers()->Post([&] { deliver(7); });
    EXPECT_TRUE(log.empty()) << "posted from a worker, it arrives with the next frame";
    scene.RunFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"answer 7"}));
    deliver(8);
    scene.RunFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"answer 7"})) << "only the first answer counts";

    std::function<void(int)> late;
    const auto stopped = recorder.StartRoutine(asking(&log, &late), "Ask");
    recorder.StopRoutine(stopped);
    // The routine's frame, with the answer in it, is already destroyed, so the callback must work
    // without either of them.
    late(9);
    scene.RunFrame();
    EXPECT_EQ(log.size(), 1u) << "an answer after its routine has ended is read by nobody";

    auto answered = [](std::vector<std::string>* out) -> Routine {
        engine::Answer<int> answer;
        // Answered before the wait begins, so the routine passes its co_await without suspending
        // and logs inside StartRoutine, with no frame run.
        answer.Callback()(5);
        co_await engine::WaitAnswer(answer);
        out->push_back("at once " + std::to_string(std::get<0>(answer.Get())));
    };
    recorder.StartRoutine(answered(&log), "Answered");
    EXPECT_EQ(log.back(), "at once 5") << "an answer already in does not wait";
}

}  // namespace
