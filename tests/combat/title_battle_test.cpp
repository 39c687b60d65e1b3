// The decoration battle on the start panel: timing and names of the demo arrows, hits, reach, and that
// it touches nothing of the game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/arrow_start.h"
#include "state/cls_data.h"
#include "support/game_fixture.h"

namespace {

// Stays on the start panel instead of starting the game. SetUp stops at the first frame in which
// the panel exists, and the tests count their time from there.
struct TitleBattle : GameFixture {
    void SetUp() override {
        GameFixture::SetUp();
        while (Scene().Find("_PanStart") == nullptr) RunFrames(1);
        panel_ = &Find("_PanStart");
    }
    // The demo arrows in flight, by name.
    std::vector<std::string> Arrows() const {
        std::vector<std::string> names;
        // A destroyed child can still be in the list for a while, so it is filtered out here and
        // in HitMarks.
        for (const auto& child : panel_->Children())
            if (child->Name().ends_with("$1") && !child->Destroyed()) names.push_back(child->Name());
        return names;
    }
    int HitMarks() const {
        int marks = 0;
        for (const auto& child : panel_->Children())
            marks += child->Name() == "HitShow" && !child->Destroyed();
        return marks;
    }
    // Kept as a pointer because the last test still lists the panel's children after the start tap
    // has hidden it.
    engine::GameObject* panel_ = nullptr;
};

TEST_F(TitleBattle, AnArrowLeavesTwoAndAHalfSecondsAfterTheStartPanelShowsAndEveryTwoAndAHalfAfter) {
    RunFrames(149);  // 2.5 s less one frame
    EXPECT_TRUE(Arrows().empty());
    RunFrames(1);
    EXPECT_EQ(Arrows(), std::vector<std::string>{"00.0$1"}) << "the target stands straight to the right";
    // At 60 frames a second a shot comes every 150 frames, so this stops at frame 299, one before
    // the second shot.
    RunFrames(149);
    EXPECT_TRUE(Arrows().empty()) << "the first one hit";
    EXPECT_EQ(HitMarks(), 0) << "its mark is gone after 0.2 s";
    RunFrames(1);
    EXPECT_EQ(Arrows().size(), 1u);
}

TEST_F(TitleBattle, AHitShowsAMarkFlinchesTheTargetAndRemovesTheArrow) {
    engine::GameObject& target = Find("_PanStart/EnemyUnit00");
    const engine::Vec3 rest = target.Position();
    RunSeconds(2.5);
    ASSERT_EQ(Arrows().size(), 1u);
    // Stepping one frame at a time stops on the very frame of the hit, while the mark and the
    // flinch can both still be seen.
    int frames = 0;
    while (!Arrows().empty() && frames++ < 30) RunFrames(1);
    ASSERT_TRUE(Arrows().empty()) << "the arrow reached the target";
    EXPECT_EQ(HitMarks(), 1);
    EXPECT_FLOAT_EQ(target.Position().x, rest.x - 0.01f);
    RunSeconds(0.1);
    EXPECT_FLOAT_EQ(target.Position().x, rest.x) << "back after 0.1 s";
    // Now 0.3 s after the hit, past the 0.2 s the mark lasts.
    RunSeconds(0.2);
    EXPECT_EQ(HitMarks(), 0);
}

TEST_F(TitleBattle, HeadingNamesTheArrowAndATargetOutOfReachIsNeverHit) {
    engine::GameObject& target = Find("_PanStart/EnemyUnit00");
    engine::GameObject& unit = Find("_PanStart/NemoStart");
    target.localPosition = {unit.localPosition.x, unit.localPosition.y + 1400, 0};  // above, 2.2 units away
    RunSeconds(2.5);
    EXPECT_EQ(Arrows(), std::vector<std::string>{"90.0$1"});
    engine::GameObject* arrow = Scene().Find("90.0$1");
    ASSERT_NE(arrow, nullptr);
    int lastSteps = -1;
    for (int frame = 0; frame < 40 && !Arrows().empty(); ++frame) {
        // The counter is read before the frame runs, because the arrow may be destroyed during it
        // and the pointer is good only while the arrow is listed. The last value seen is therefore
        // 19, although the arrow goes at step 20.
        lastSteps = arrow->GetBehaviour<ArrowStart>()->icnt;
        RunFrames(1);
    }
    EXPECT_TRUE(Arrows().empty());
    EXPECT_EQ(lastSteps, 19) << "gone at its 20th step";
    EXPECT_EQ(HitMarks(), 0);
}

TEST_F(TitleBattle, TheDemoChangesNothingOfTheGameAndStopsWithTheStartTap) {
    // Shots fall at 2.5, 5, 7.5 and 10 s, so one arrow is still in flight when the game starts.
    RunSeconds(10);  // four shots, the last one just fired
    EXPECT_EQ(ClsData::PlayGameInfo.G_Money, BigInteger(1000000));
    EXPECT_EQ(ClsData::PlayBattleInfo.G_CurrFloor, 1);
    EXPECT_EQ(ClsData::PlayBattleInfo.G_MaxFloor, 1);
    EXPECT_EQ(ClsData::PlayGameInfo.G_NemoRankUPCount, 0);
    ASSERT_EQ(Arrows().size(), 1u);
    StartGame();
    RunSeconds(6);
    // Arrows() goes through the panel's children whether or not the panel is shown, while the
    // scene lookup below does not find the hidden arrow.
    EXPECT_EQ(Arrows().size(), 1u) << "hidden with the panel, it flies no further and no other follows";
    EXPECT_EQ(Scene().Find("00.0$1"), nullptr);
}

}  // namespace
