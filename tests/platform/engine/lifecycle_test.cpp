#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "platform/engine/manager.h"
#include "platform/engine/scene.h"
#include "platform/engine/trigger_body.h"

namespace {

using engine::GameObject;
using engine::Routine;
using engine::Scene;
using engine::WaitSeconds;

// Counts live instances, so a test can see a suspended routine's frame being destroyed.
struct Counted {
    static inline int alive = 0;
    Counted() { ++alive; }
    Counted(const Counted&) = delete;
    ~Counted() { --alive; }
};

struct Hooks : engine::Behaviour {
    std::vector<std::string>* log;
    explicit Hooks(std::vector<std::string>* l) : log(l) {}
    void OnCreated() override { log->push_back("created"); }
    void OnEnabled() override { log->push_back("enabled"); }
    void Start() override { log->push_back("start"); }
    void Update() override { log->push_back("update"); }
    void OnDisabled() override { log->push_back("disabled"); }
    void OnTap() override { log->push_back("tap"); }
    void OnTriggerEnter(GameObject& other) override { log->push_back("enter " + other.Name()); }

    Routine Shot() {
        Counted held;
        co_await WaitSeconds(10);
        log->push_back("shot landed");
    }
};

TEST(Lifecycle, HooksRunInOrderAndDeactivationStopsEverything) {
    Scene scene;
    std::vector<std::string> log;
    auto& object = scene.Create("unit");
    auto& hooks = object.AddBehaviour<Hooks>(&log);
    scene.RunFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"created", "enabled", "start", "update"}));

    hooks.StartRoutine(hooks.Shot());
    EXPECT_EQ(Counted::alive, 1);
    log.clear();
    object.SetActive(false);
    EXPECT_EQ(Counted::alive, 0) << "hiding the object destroys its suspended routine";
    scene.RunSeconds(11);
    EXPECT_TRUE(scene.Find("unit") == nullptr);
    EXPECT_FALSE(scene.Tap(object));
    EXPECT_EQ(log, (std::vector<std::string>{"disabled"}));

    object.SetActive(true);
    scene.RunFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"disabled", "enabled", "update"})) << "start runs only once";
}

TEST(Lifecycle, DeactivatingAnAncestorSilencesTheSubtree) {
    Scene scene;
    std::vector<std::string> log;
    auto& panel = scene.Create("panel");
    auto& button = panel.CreateChild("button");
    button.AddBehaviour<Hooks>(&log);
    scene.RunFrame();
    log.clear();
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
            GetScene().Create("child").AddBehaviour<Hooks>(log);
        }
    };
    Scene scene;
    std::vector<std::string> log;
    scene.Create("spawner").AddBehaviour<Spawner>(&log);
    scene.RunFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"created", "enabled"}));
    scene.RunFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"created", "enabled", "start", "update"}));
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
    scene.RunSeconds(1);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(cancelled, 0);
}

TEST(Lifecycle, SecondManagerDestroysItself) {
    struct Keeper : engine::Manager<Keeper> {};
    {
        Scene scene;
        auto& first = scene.Create("first").AddBehaviour<Keeper>();
        scene.Create("second").AddBehaviour<Keeper>();
        EXPECT_EQ(Keeper::instance, &first);
        scene.RunFrame();
        EXPECT_EQ(scene.Find("second"), nullptr);
        EXPECT_NE(scene.Find("first"), nullptr);
    }
    EXPECT_EQ(Keeper::instance, nullptr) << "a finished scene releases its managers";
}

TEST(Lifecycle, LookupByNameAndPath) {
    Scene scene;
    auto& hidden = scene.Create("Lst");
    hidden.CreateChild("3").CreateChild("Buy");
    hidden.SetActive(false);
    auto& list = scene.Create("Lst");
    auto& row = list.CreateChild("3");
    auto& buy = row.CreateChild("Frame").CreateChild("Buy");
    EXPECT_EQ(scene.Find("Buy"), &buy) << "the inactive first match is skipped";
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
    scene.RunSeconds(0.5);
    EXPECT_EQ(std::count(log.begin(), log.end(), "enter arrow"), 1);

    arrow.localPosition = {1, 0, 0};
    scene.RunSeconds(0.1);
    arrow.localPosition = {0, 0, 0};
    scene.RunSeconds(0.1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "enter arrow"), 2)
        << "leaving and touching again is a new contact";
}

}  // namespace
