/*
 * Drives a Scene frame by frame with small behaviours that write their hook calls to a string log,
 * and compares that log with the exact sequence expected. Calls that act at once, such as adding a
 * behaviour or hiding an object, are checked straight away, while starts, updates, contacts and
 * the freeing of destroyed objects need a frame to run first. Tests therefore set up, run a frame
 * to get past the start hooks, clear the log, and then do the step they are about. Static counters
 * beside the log show when routine frames and behaviours are really destroyed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/manager.h"
#include "platform/engine/object_handle.h"
#include "platform/engine/scene.h"
#include "platform/engine/trigger_body.h"

namespace {

using engine::GameObject;
using engine::Routine;
using engine::Scene;
using engine::WaitFrame;
using engine::WaitSeconds;

// Counts live instances, so a test can see a suspended routine's frame being destroyed.
struct Counted {
    // Shared by the whole program, so a routine frame left over from one test would shift the
    // exact counts that later tests expect.
    static inline int alive = 0;
    Counted() { ++alive; }
    // An implicit copy would skip the increment yet still run the decrement, so copying is ruled
    // out to keep the count balanced.
    Counted(const Counted&) = delete;
    ~Counted() { --alive; }
};

struct Hooks : engine::Behaviour {
    std::vector<std::string>* log;
    explicit Hooks(std::vector<std::string>* l) : log(l) {}
    void OnCreated() override { log->push_back("created"); }
    void OnFirstShown() override { log->push_back("first shown"); }
    void OnEnabled() override { log->push_back("enabled"); }
    void Start() override { log->push_back("start"); }
    void Update() override { log->push_back("update"); }
    void OnDisabled() override { log->push_back("disabled"); }
    void OnTap() override { log->push_back("tap"); }
    void OnTriggerEnter(GameObject& other) override { log->push_back("enter " + other.Name()); }

    // The local lives in the coroutine frame, so the count stays raised during the wait and drops
    // either when the body ends or when the suspended frame is destroyed. The log line tells the
    // two apart, as it is written only after the full ten seconds.
    Routine Shot() {
        Counted held;
        co_await WaitSeconds(10);
        log->push_back("shot landed");
    }
};

// Runs what a test gives it from its enabled and disabled hooks, and counts its own destruction.
struct Reacting : engine::Behaviour {
    // Static, so objects of earlier tests have already raised it; a test that reads it sets it to
    // zero first.
    static inline int freed = 0;
    std::vector<std::string>* log;
    std::function<void(Reacting&)> onEnabled;
    std::function<void(Reacting&)> onDisabled;
    explicit Reacting(std::vector<std::string>* l) : log(l) {}
    ~Reacting() override { ++freed; }
    void OnEnabled() override {
        log->push_back("enabled " + Object().Name());
        // Tests set the callback after AddBehaviour returns, and on an active object this hook has
        // already run by then. That first call finds an empty std::function, which would throw if
        // called. The log entry is written before the callback, so whatever the callback sets off
        // is listed after it.
        if (onEnabled) onEnabled(*this);
    }
    void OnDisabled() override {
        log->push_back("disabled " + Object().Name());
        if (onDisabled) onDisabled(*this);
    }
    void FixedUpdate() override { log->push_back("fixed " + Object().Name()); }
    void Start() override { log->push_back("start " + Object().Name()); }
    void OnTriggerEnter(GameObject& other) override { log->push_back("enter " + other.Name()); }

    // Never ends by itself: the count drops only when something destroys the suspended frame,
    // which is what the tests of stopping rely on.
    Routine Tick() {
        Counted held;
        for (;;) {
            co_await WaitFrame{};
            log->push_back("tick " + Object().Name());
        }
    }
    // The wait comes first so that the exception is thrown while the scheduler resumes the
    // routine, not inside the StartRoutine call.
    Routine Fail() {
        co_await WaitFrame{};
        throw std::runtime_error("no arrow left");
    }
};

struct Captured {
    std::vector<std::string> lines;
    explicit Captured(Scene& scene) {
        // The callback writes through this object's address, so a copy would not receive the
        // messages; they would still go to the original.
        scene.SetErrorLog([this](const std::string& text) { lines.push_back(text); });
    }
};

TEST(Lifecycle, HooksRunInOrderAndDeactivationStopsEverything) {
    Scene scene;
    std::vector<std::string> log;
    auto& object = scene.Create("unit");
    auto& hooks = object.AddBehaviour<Hooks>(&log);
    scene.RunFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"created", "first shown", "enabled", "start", "update"}));

    // The body runs up to its first wait inside StartRoutine, so the count is already 1 with no
    // frame run.
    hooks.StartRoutine(hooks.Shot(), "Shot");
    EXPECT_EQ(Counted::alive, 1);
    log.clear();
    object.SetActive(false);
    EXPECT_EQ(Counted::alive, 0) << "hiding the object destroys its suspended routine";
    // Eleven seconds pass the ten-second wait, so a routine that had survived the hiding would
    // have logged its landing here.
    scene.RunSeconds(11);
    EXPECT_TRUE(scene.Find("unit") == nullptr);
    EXPECT_FALSE(scene.Tap(object));
    EXPECT_EQ(log, (std::vector<std::string>{"disabled"}));

    object.SetActive(true);
    scene.RunFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"disabled", "enabled", "update"}))
        << "first shown and start run only once";
}

TEST(Lifecycle, FirstShownWaitsForTheFirstShowingAndMayHideItsObject) {
    Scene scene;
    std::vector<std::string> log;
    auto& hidden = scene.Create("hidden");
    // Hidden before the behaviour is added, because on an active object AddBehaviour itself would
    // run the first-shown and enabled hooks.
    hidden.SetActive(false);
    hidden.AddBehaviour<Hooks>(&log);
    EXPECT_EQ(log, (std::vector<std::string>{"created"})) << "made hidden, it has not been shown";
    hidden.SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"created", "first shown", "enabled"}));

    struct HidesItself : engine::Behaviour {
        std::vector<std::string>* log;
        explicit HidesItself(std::vector<std::string>* l) : log(l) {}
        void OnFirstShown() override {
            log->push_back("first shown");
            // Hides the object in the middle of its showing, after the first-shown hook and before
            // the enabled hook would have its turn.
            Object().SetActive(false);
        }
        void OnEnabled() override { log->push_back("enabled"); }
        void OnDisabled() override { log->push_back("disabled"); }
    };
    log.clear();
    auto& pool = scene.Create("pool");
    pool.AddBehaviour<HidesItself>(&log);
    pool.SetActive(true);
    // The disabled entry has no enabled entry before it, so a disabled hook must not assume that
    // its enabled hook has run.
    EXPECT_EQ(log, (std::vector<std::string>{"first shown", "disabled", "enabled"}))
        << "hidden by its first-shown hook, it is enabled at its next showing only";
}

TEST(Lifecycle, DeactivatingAnAncestorSilencesTheSubtree) {
    Scene scene;
    std::vector<std::string> log;
    auto& panel = scene.Create("panel");
    auto& button = panel.CreateChild("button");
    button.AddBehaviour<Hooks>(&log);
    scene.RunFrame();
    log.clear();
    // Hiding the parent changes only what the child inherits: the child's own flag stays true
    // while its state in the hierarchy turns false.
    panel.SetActive(false);
    scene.RunFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"disabled"}));
    EXPECT_FALSE(button.ActiveInHierarchy());
    EXPECT_TRUE(button.ActiveSelf());
}

TEST(Lifecycle, ObjectsCreatedDuringUpdatesFirstUpdateNextFrame) {
    struct Spawner : engine::Behaviour {
        std::vector<std::string>* log;
        bool spawned = false;
        explicit Spawner(std::vector<std::string>* l) : log(l) {}
        void Update() override {
            if (spawned) return;
            spawned = true;
            // Runs in the middle of the update pass. The created, first-shown and enabled hooks
            // run inside AddBehaviour, so they are in the log of this frame, but the new object
            // does not join the pass under way.
            GetScene().Create("child").AddBehaviour<Hooks>(log);
        }
    };
    Scene scene;
    std::vector<std::string> log;
    scene.Create("spawner").AddBehaviour<Spawner>(&log);
    scene.RunFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"created", "first shown", "enabled"}));
    scene.RunFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"created", "first shown", "enabled", "start", "update"}));
}

TEST(Lifecycle, DelayedCallRunsOnceAndCanBeCancelledByName) {
    Scene scene;
    auto& b = scene.Create("caller").AddBehaviour<engine::Behaviour>();
    int fired = 0;
    int cancelled = 0;
    b.Invoke("fire", 0.5, [&] { ++fired; });
    b.Invoke("cancel", 0.5, [&] { ++cancelled; });
    EXPECT_TRUE(b.IsInvoking("cancel"));
    b.CancelInvoke("cancel");
    EXPECT_FALSE(b.IsInvoking("cancel"));
    // Twice the delay, so a call that repeated instead of running once would show up as a higher
    // count.
    scene.RunSeconds(1);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(cancelled, 0);
}

TEST(Lifecycle, SecondManagerDestroysItself) {
    struct Keeper : engine::Manager<Keeper> {};
    {
        // The scene sits in an inner block because the instance pointer is static and outlives it;
        // the last check needs the scene to be gone.
        Scene scene;
        auto& first = scene.Create("first").AddBehaviour<Keeper>();
        scene.Create("second").AddBehaviour<Keeper>();
        EXPECT_EQ(Keeper::instance, &first);
        // The second keeper loses at once, as the instance still points to the first, but its
        // object is looked up only after a frame, when destruction has been carried out.
        scene.RunFrame();
        EXPECT_EQ(scene.Find("second"), nullptr);
        EXPECT_NE(scene.Find("first"), nullptr);
    }
    EXPECT_EQ(Keeper::instance, nullptr) << "a finished scene releases its managers";
}

TEST(Lifecycle, LookupByNameAndPath) {
    Scene scene;
    auto& hidden = scene.Create("Lst");
    // This hidden branch holds a direct match for both the name and the path and was created
    // first, so a search that ignored activity would return it.
    hidden.CreateChild("3").CreateChild("Buy");
    hidden.SetActive(false);
    auto& list = scene.Create("Lst");
    auto& row = list.CreateChild("3");
    auto& buy = row.CreateChild("Frame").CreateChild("Buy");
    EXPECT_EQ(scene.Find("Buy"), &buy) << "the inactive first match is skipped";
    // The button sits under "Frame", which the path does not mention: a path part may match a
    // deeper descendant, not just a direct child.
    EXPECT_EQ(scene.Find("Lst/3/Buy"), &buy);
    EXPECT_EQ(scene.Find("Lst/4/Buy"), nullptr);
    EXPECT_EQ(scene.Find("Missing"), nullptr);
}

TEST(Lifecycle, TriggerEnterIsDeliveredOncePerContact) {
    Scene scene;
    std::vector<std::string> log;
    auto& enemy = scene.Create("enemy");
    enemy.AddBehaviour<engine::TriggerBody>(0.05f, 0.05f);
    enemy.AddBehaviour<Hooks>(&log);
    auto& arrow = scene.Create("arrow");
    arrow.localPosition = {1, 0, 0};
    arrow.AddBehaviour<engine::TriggerBody>(0.02f, 0.02f);
    scene.RunFrames(3);
    log.clear();

    arrow.localPosition = {0.03f, 0, 0};
    // Half a second covers many physics steps with the bodies touching all the time, and still
    // gives a single entry.
    scene.RunSeconds(0.5);
    EXPECT_EQ(std::count(log.begin(), log.end(), "enter arrow"), 1);

    arrow.localPosition = {1, 0, 0};
    // The steps run here let the contact end. Without them the arrow would go from one touching
    // position to another and no second entry would follow.
    scene.RunSeconds(0.1);
    arrow.localPosition = {0, 0, 0};
    scene.RunSeconds(0.1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "enter arrow"), 2)
        << "leaving and touching again is a new contact";
}

TEST(Lifecycle, DestroyFreesEachObjectOnceWhateverItsHooksDo) {
    Scene scene;
    std::vector<std::string> log;
    auto& self = scene.Create("self");
    // Calls Destroy again on an object that is already being destroyed, from inside the hook its
    // destruction runs.
    self.AddBehaviour<Reacting>(&log).onDisabled = [](Reacting& r) { r.Object().Destroy(); };
    auto& parent = scene.Create("parent");
    auto& child = parent.CreateChild("child");
    child.AddBehaviour<Reacting>(&log).onDisabled = [](Reacting& r) { r.Object().Destroy(); };
    auto& twice = scene.Create("twice");
    twice.AddBehaviour<Reacting>(&log);
    scene.RunFrame();
    log.clear();
    // Reset after the setup so that only the three behaviours of this test count: those on self,
    // child and twice. The parent carries none.
    Reacting::freed = 0;

    self.Destroy();
    // The child is marked first and its parent right after, so it is reached both by itself and as
    // part of the parent's subtree.
    child.Destroy();
    parent.Destroy();
    twice.Destroy();
    twice.Destroy();
    scene.RunFrame();
    EXPECT_EQ(Reacting::freed, 3);
    EXPECT_EQ(log, (std::vector<std::string>{"disabled self", "disabled child", "disabled twice"}));
    EXPECT_TRUE(scene.Root().Children().empty());
}

TEST(Lifecycle, RoutinesRunOnlyWhileTheirObjectIsActiveAndEnabled) {
    Scene scene;
    Captured errors(scene);
    std::vector<std::string> log;
    auto& hidden = scene.Create("hidden");
    auto& onHidden = hidden.AddBehaviour<Reacting>(&log);
    hidden.SetActive(false);
    auto& panel = scene.Create("panel");
    auto& doomed = scene.Create("doomed");
    auto& onDoomed = doomed.AddBehaviour<Reacting>(&log);
    auto& onPanel = panel.AddBehaviour<Reacting>(&log);
    // Tries to start a routine while the object is being hidden. It must be refused, or the
    // routine would go on running on a hidden object.
    onPanel.onDisabled = [](Reacting& r) { r.StartRoutine(r.Tick(), "Tick"); };
    scene.RunFrame();
    // No frame follows yet, so the object is only marked: it can still be addressed below, but it
    // counts as inactive and its routines are refused.
    doomed.Destroy();
    log.clear();

    EXPECT_FALSE(onHidden.StartRoutine(onHidden.Tick(), "Tick").Running());
    onHidden.Invoke("Refill", 0.1, [&] { log.push_back("refill"); });
    EXPECT_FALSE(onHidden.IsInvoking("Refill"));
    EXPECT_FALSE(onDoomed.StartRoutine(onDoomed.Tick(), "Tick").Running());
    panel.SetActive(false);
    EXPECT_EQ(Counted::alive, 0);
    scene.RunSeconds(0.5);
    // The doomed object's disabled hook is logged after the panel's although Destroy was called
    // earlier, because that hook waits for the frame that carries out the destruction.
    EXPECT_EQ(log, (std::vector<std::string>{"disabled panel", "disabled doomed"}));
    // One message for each refused start, in the order of the attempts. The operation is the name
    // given to StartRoutine or Invoke, and the last one comes from the panel's disabled hook.
    EXPECT_EQ(errors.lines, (std::vector<std::string>{
                                "Reacting::Tick Error=not started, \"hidden\" is not active",
                                "Reacting::Refill Error=not started, \"hidden\" is not active",
                                "Reacting::Tick Error=not started, \"doomed\" is not active",
                                "Reacting::Tick Error=not started, \"panel\" is not active",
                            }));
}

Routine OneFrame() {
    co_await WaitFrame{};
}

TEST(Lifecycle, HidingStopsWhatStillRunsHoweverTheOthersEnded) {
    Scene scene;
    std::vector<std::string> log;
    auto& unit = scene.Create("unit");
    auto& hooks = unit.AddBehaviour<Hooks>(&log);
    auto& reacting = unit.AddBehaviour<Reacting>(&log);
    hooks.StartRoutine(hooks.Shot(), "Shot");
    // Stopped, ended and cancelled entries are mixed with running ones, so hiding has to find the
    // remaining routines among those already gone.
    hooks.StopRoutine(hooks.StartRoutine(hooks.Shot(), "Stopped"));
    reacting.StartRoutine(reacting.Tick(), "Tick");
    reacting.StartRoutine(OneFrame(), "Ended");
    reacting.Invoke("Cancelled", 1.0, [] {});
    reacting.CancelInvoke("Cancelled");
    scene.RunFrames(3);
    // The two are the first Shot and Tick. The stopped Shot gave its count back, and OneFrame
    // holds none.
    ASSERT_EQ(Counted::alive, 2);

    unit.SetActive(false);
    EXPECT_EQ(Counted::alive, 0) << "both routines still running stop with their object";
    unit.SetActive(true);
    // Showing the object again must not revive the old routine; the run is longer than its
    // ten-second wait.
    scene.RunSeconds(11);
    EXPECT_EQ(std::count(log.begin(), log.end(), "shot landed"), 0);
}

TEST(Lifecycle, AHookThatMovesAChildSkipsNoSibling) {
    struct Row {
        const char* name;
        bool show;
        std::vector<std::string> want;
    };
    // When hiding, the mover leaves for the visible shelf and is enabled again there before the
    // sibling's turn. When showing, it is already enabled as it moves, so no further hook runs.
    const Row rows[] = {
        {"hiding", false, {"disabled mover", "enabled mover", "disabled sibling"}},  // it moved into view
        {"showing", true, {"enabled mover", "enabled sibling"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Scene scene;
        std::vector<std::string> log;
        auto& shelf = scene.Create("shelf");
        auto& panel = scene.Create("panel");
        // Hidden before the children are added, so their enabled hooks run for the first time in
        // the SetActive call under test.
        if (row.show) panel.SetActive(false);
        auto& mover = panel.CreateChild("mover").AddBehaviour<Reacting>(&log);
        panel.CreateChild("sibling").AddBehaviour<Reacting>(&log);
        (row.show ? mover.onEnabled : mover.onDisabled) = [&shelf](Reacting& r) {
            // Takes the child out of the very list being walked. The sibling moves up into its
            // place, and a walk that simply stepped on to the next index would miss it.
            r.Object().SetParent(shelf);
        };
        log.clear();
        panel.SetActive(row.show);
        EXPECT_EQ(log, row.want);
        EXPECT_EQ(shelf.Children().size(), 1u);
    }
}

TEST(Lifecycle, StartRunsBeforeTheFirstStepAndTheFirstContact) {
    Scene scene;
    std::vector<std::string> log;
    auto& enemy = scene.Create("enemy");
    // Neither object is given a position, so both stand at the same spot and touch as soon as the
    // arrow is shown.
    enemy.AddBehaviour<engine::TriggerBody>(0.05f, 0.05f);
    auto& arrow = scene.Create("arrow");
    arrow.AddBehaviour<engine::TriggerBody>(0.02f, 0.02f);
    arrow.AddBehaviour<Reacting>(&log);
    arrow.SetActive(false);
    scene.RunFrame();  // the next frame has a physics step
    log.clear();

    arrow.SetActive(true);  // as a pooled arrow is shown after the updates
    scene.RunFrame();
    // The start hook must come before both physics entries; within the step, the fixed update runs
    // before contacts are reported.
    EXPECT_EQ(log, (std::vector<std::string>{"enabled arrow", "start arrow", "fixed arrow", "enter enemy"}));
}

TEST(Lifecycle, DestroyStopsTheRoutinesOfTheWholeSubtreeAtOnce) {
    struct Destroyer : engine::Behaviour {
        GameObject* target = nullptr;
        void Update() override {
            // Destroys the parent from inside the update pass, while the child's routine is still
            // due in the same frame. The fixed step has already run by then, which is why it is in
            // the expected log.
            if (target != nullptr) target->Destroy();
            // Cleared so that a later update does not call Destroy on an object that has been
            // freed.
            target = nullptr;
        }
    };
    Scene scene;
    std::vector<std::string> log;
    auto& parent = scene.Create("parent");
    auto& child = parent.CreateChild("child").AddBehaviour<Reacting>(&log);
    child.StartRoutine(child.Tick(), "Tick");
    child.Invoke("Later", 1.0 / 60, [&] { log.push_back("later"); });
    auto& destroyer = scene.Create("destroyer").AddBehaviour<Destroyer>();
    scene.RunFrame();
    log.clear();

    destroyer.target = &parent;
    scene.RunFrame();
    EXPECT_EQ(Counted::alive, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"fixed child", "disabled child"}))
        << "no tick and no delayed call after Destroy";
}

TEST(Lifecycle, AFailureInARoutineIsLoggedUnderItsClassAndOperation) {
    Scene scene;
    Captured errors(scene);
    std::vector<std::string> log;
    auto& r = scene.Create("unit").AddBehaviour<Reacting>(&log);
    // The label given here, not the name of the coroutine function, becomes the operation in the
    // logged message.
    auto handle = r.StartRoutine(r.Fail(), "IESetTarget");
    // The exception does not leave RunFrame: it ends the routine and goes to the error log.
    scene.RunFrame();
    EXPECT_FALSE(handle.Running());
    EXPECT_EQ(errors.lines, (std::vector<std::string>{"Reacting::IESetTarget Error=no arrow left"}));
}

TEST(Lifecycle, AHandleTurnsNullWhenItsObjectIsDestroyed) {
    Scene scene;
    auto& enemy = scene.Create("enemy");
    const engine::ObjectHandle handle(&enemy);
    EXPECT_EQ(handle.Get(), &enemy);
    enemy.SetActive(false);
    EXPECT_EQ(handle.Get(), &enemy) << "a hidden object is still there";
    // The object is freed only in the next frame, but the handle turns null at once, so nobody
    // picks up an object that is about to go.
    enemy.Destroy();
    EXPECT_EQ(handle.Get(), nullptr) << "marked for destruction";
    scene.RunFrame();
    EXPECT_EQ(handle.Get(), nullptr) << "freed";
    EXPECT_FALSE(engine::ObjectHandle().Get());
}

}  // namespace
