/*
 * Checks what the message popup and the wave banner do to clicks on the things below them. Clicks
 * are resolved as for a player, by building the draw list of the scene and asking which object is
 * the target at a point. An object that is covered is therefore not reached, even though the scene
 * could tap it directly.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/scene_composition.h"
#include "platform/render/draw_list.h"
#include "platform/ui/label.h"
#include "shell/cls_popupmsg.h"
#include "support/game_fixture.h"

namespace {

struct MsgPopup : GameFixture {
    // The name of what a player's click at the centre of the object would reach, "" for nothing.
    std::string ClickAtCentreOf(const std::string& name) {
        const engine::Vec3 at = Find(name).Position();
        render::DrawList drawn;
        render::BuildDrawList(Scene(), drawn);
        engine::GameObject* target = render::FindTapTarget(drawn, render::WorldToVirtual(at));
        return target != nullptr ? target->Name() : "";
    }
    // Scene().Tap would reach the object even under a blocker, so the hit test comes first. A
    // failed ASSERT leaves only this helper, without tapping; the calling test goes on.
    void Click(const std::string& name) {
        ASSERT_EQ(ClickAtCentreOf(name), name);
        Scene().Tap(Find(name));
    }
    std::string Text(const std::string& name) { return Find(name).GetBehaviour<ui::Label>()->text; }
};

TEST_F(MsgPopup, ShowsItsTextsOverEverythingUntilOK) {
    RunTitleUntilStart(Scene());
    EXPECT_EQ(Scene().Find("PopUpMsg"), nullptr) << "hidden when the game starts";
    EXPECT_EQ(Scene().Find("PopupBlocker"), nullptr);

    ClsPopupmsg::instance->MsgPopupShow("Cloud Save", "저장했습니다.");
    EXPECT_EQ(Text("PopUpMsg/txtTitle"), "Cloud Save");
    EXPECT_EQ(Text("PopUpMsg/txtMsg"), "저장했습니다.");
    EXPECT_FLOAT_EQ(Find("PopUpMsg").Position().x, 0);
    EXPECT_EQ(ClickAtCentreOf("BtnStart"), "") << "the title lies below the popup";
    // The caption of the button is checked only after a frame has run.
    RunFrames(1);
    EXPECT_EQ(Text("BtnMsgOK/LblCaption"), "OK");

    Click("BtnMsgOK");
    EXPECT_EQ(Scene().Find("PopUpMsg"), nullptr);
    EXPECT_EQ(Scene().Find("PopupBlocker"), nullptr);
    // The same button gave "" while the popup was open; this click passes only if nothing covers
    // it any more.
    Click("BtnStart");
}

TEST_F(MsgPopup, TheWaveBannerBlocksNothing) {
    StartGame();
    ASSERT_NE(Scene().Find("_PanStartWave"), nullptr) << "the first wave is announced";
    EXPECT_EQ(Scene().Find("PopupBlocker"), nullptr);
    // A unit right under the banner's frame still takes the click.
    Find("NemoUnit00").SetPosition(Find("_PanStartWave/BannerFrame").Position());
    EXPECT_EQ(ClickAtCentreOf("NemoUnit00"), "NemoUnit00");
}

}  // namespace
