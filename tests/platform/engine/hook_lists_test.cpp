/*
 * Tests which behaviours a frame reaches when objects are hidden, shown, moved or destroyed,
 * partly in the middle of the frame itself. Small behaviours write their object's name to a log or
 * count their calls, and the tests compare that with the frames they ran. The later tests apply
 * the same rules to animators, whose poses count frames, and to bodies that touch.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/animator.h"
#include "platform/engine/scene.h"
#include "platform/engine/trigger_body.h"

namespace {

using engine::GameObject;
using engine::Scene;

struct Ticking : engine::Behaviour {
    std::vector<std::string>* log;
    GameObject* hides = nullptr;  // hidden from this one's update
    GameObject* shows = nullptr;  // shown from this one's update
    explicit Ticking(std::vector<std::string>* l) : log(l) {}
    // Logs before it hides or shows anything, so even a behaviour that hides its own object would
    // leave its entry.
    void Update() override {
        log->push_back(Object().Name());
        if (hides != nullptr) hides->SetActive(false);
        if (shows != nullptr) shows->SetActive(true);
    }
};

// Takes no per-frame hook: the frame never reaches it, whatever it holds.
struct Quiet : engine::Behaviour {};

TEST(HookLists, MovingUnderAnotherParentCarriesActivityToTheWholeSubtree) {
    Scene scene;
    std::vector<std::string> log;
    auto& shown = scene.Create("shown");
    auto& hidden = scene.Create("hidden");
    hidden.SetActive(false);
    auto& unit = shown.CreateChild("unit");
    auto& badge = unit.CreateChild("badge");
    badge.AddBehaviour<Ticking>(&log);
    scene.RunFrame();
    ASSERT_EQ(log, std::vector<std::string>{"badge"});

    // Only the parent changes; the badge sits one level further down and must turn inactive with
    // it.
    unit.SetParent(hidden);
    EXPECT_FALSE(badge.ActiveInHierarchy());
    scene.RunFrame();
    EXPECT_EQ(log.size(), 1u) << "no update below a hidden parent";
    // Find passes over an object that is hidden through its parent.
    EXPECT_EQ(scene.Find("badge"), nullptr);

    hidden.SetActive(true);
    EXPECT_TRUE(badge.ActiveInHierarchy());
    unit.SetParent(shown);
    hidden.SetActive(false);
    EXPECT_TRUE(badge.ActiveInHierarchy()) << "the old parent no longer decides";
    scene.RunFrame();
    EXPECT_EQ(log.size(), 2u);

    shown.Destroy();
    EXPECT_TRUE(badge.Destroyed()) << "a mark reaches the subtree at once";
    // Leaving the marked parent before the frame ends takes the mark off again, for the child as
    // well.
    unit.SetParent(hidden);
    EXPECT_FALSE(badge.Destroyed()) << "taken out of the marked subtree before it goes";
    scene.RunFrame();
    // The unit is still there after the frame that removes its old parent.
    EXPECT_EQ(hidden.Children().size(), 1u);
}

// The order is that of adding the behaviours: hiddenEarly, first, second, late. In the first frame
// "first" hides "second", which has not had its turn and loses it, and shows "hiddenEarly", which
// has to wait although its place is at the front.
TEST(HookLists, APassReachesWhatWasLiveWhenItBeganInTheOrderOfMaking) {
    Scene scene;
    std::vector<std::string> log;
    auto& late = scene.Create("late");  // made first, but its behaviour is added last
    auto& first = scene.Create("first");
    auto& second = scene.Create("second");
    auto& hiddenEarly = scene.Create("hiddenEarly");
    hiddenEarly.SetActive(false);
    hiddenEarly.AddBehaviour<Ticking>(&log);
    auto& firstTicker = first.AddBehaviour<Ticking>(&log);
    second.AddBehaviour<Ticking>(&log);
    late.AddBehaviour<Ticking>(&log);
    late.AddBehaviour<Quiet>();
    firstTicker.hides = &second;
    firstTicker.shows = &hiddenEarly;
    scene.RunFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "late"}))
        << "one hidden during the pass is skipped, one shown during it waits for the next frame";

    log.clear();
    firstTicker.hides = nullptr;
    firstTicker.shows = nullptr;
    second.SetActive(true);
    scene.RunFrame();
    // hiddenEarly now runs first: being shown later did not cost it its place in the order of
    // adding.
    EXPECT_EQ(log, (std::vector<std::string>{"hiddenEarly", "first", "second", "late"}));
}

// Keeps only a look: a scene that is never drawn leaves it out of the frame.
struct LookTicking : Ticking {
    using Ticking::Ticking;
    static constexpr bool kLookOnly = true;
};

TEST(HookLists, ASceneNeverDrawnUpdatesNoLookButEverythingElse) {
    for (const bool drawn : {true, false}) {
        SCOPED_TRACE(drawn ? "drawn" : "never drawn");
        Scene scene;
        scene.SetDrawn(drawn);
        std::vector<std::string> log;
        scene.Create("look").AddBehaviour<LookTicking>(&log);
        auto& game = scene.Create("game");
        game.AddBehaviour<Ticking>(&log);
        scene.RunFrame();
        // Hiding and showing puts the object out of the frame and back in; it must then run once
        // in the next frame, neither twice nor not at all.
        game.SetActive(false);
        game.SetActive(true);
        scene.RunFrame();
        EXPECT_EQ(log, drawn ? (std::vector<std::string>{"look", "game", "look", "game"})
                             : (std::vector<std::string>{"game", "game"}));
    }
}

TEST(HookLists, AnAnimatorsPoseLastsTwelveOfItsShownFramesAndComesBackFromRest) {
    Scene scene;
    auto& unit = scene.Create("unit");
    auto& animator = unit.AddBehaviour<engine::Animator>();
    scene.RunFrames(3);
    EXPECT_FALSE(animator.Playing());

    animator.SetTrigger("TrgAttack");
    // Five frames here and six after the pause make eleven, so the single frame that follows is
    // the twelfth. The twenty hidden frames in between count for nothing.
    scene.RunFrames(5);
    unit.SetActive(false);
    scene.RunFrames(20);
    EXPECT_TRUE(animator.Playing()) << "no countdown while hidden";
    unit.SetActive(true);
    scene.RunFrames(6);
    EXPECT_TRUE(animator.Playing());
    scene.RunFrame();
    EXPECT_FALSE(animator.Playing()) << "the twelfth frame shown ends the pose";

    // A long idle stretch must not use up part of the next pose: after the new trigger it again
    // takes 11 frames and one more.
    scene.RunFrames(30);
    animator.SetTrigger("TrgAttack");
    scene.RunFrames(11);
    EXPECT_TRUE(animator.Playing()) << "a trigger wakes a resting animator";
    scene.RunFrame();
    EXPECT_FALSE(animator.Playing());
}

TEST(HookLists, BodiesTouchOnlyWhileShownAndUndestroyed) {
    struct Touched : engine::Behaviour {
        int* count;
        explicit Touched(int* c) : count(c) {}
        // Only the enemy carries this behaviour, so each touch is counted once, from its side.
        void OnTriggerEnter(GameObject& /*other*/) override { ++*count; }
    };
    Scene scene;
    int enters = 0;
    auto& enemy = scene.Create("enemy");
    enemy.AddBehaviour<engine::TriggerBody>(0.05f, 0.05f);
    enemy.AddBehaviour<Touched>(&enters);
    auto& pool = scene.Create("pool");
    auto& arrow = pool.CreateChild("arrow");
    arrow.AddBehaviour<engine::TriggerBody>(0.02f, 0.02f);
    scene.RunSeconds(0.1);
    // The bodies overlap for the whole tenth of a second, yet entering counts once.
    EXPECT_EQ(enters, 1);

    // Hides the arrow through its parent, and the run that follows lets the contact end before the
    // arrow is shown again.
    pool.SetActive(false);
    scene.RunSeconds(0.1);
    pool.SetActive(true);
    scene.RunSeconds(0.1);
    EXPECT_EQ(enters, 2) << "a body shown again touches anew";

    arrow.Destroy();
    auto& other = scene.Create("other");
    other.AddBehaviour<engine::TriggerBody>(0.02f, 0.02f);
    scene.RunSeconds(0.1);
    EXPECT_EQ(enters, 3) << "the destroyed body is gone, the new one touches";
}

}  // namespace
