/*
 * Checks the income credited for the time the game was closed, by playing briefly, restarting,
 * moving the local clock forward and starting again. The amount is credited at that start, and the
 * popup only offers to add it a second time.
 */
#include <gtest/gtest.h>

#include "platform/app/local_clock.h"
#include "platform/ui/label.h"
#include "shell/cls_popup_mgr.h"
#include "state/cls_data.h"
#include "support/game_fixture.h"

namespace {

struct OfflinePopup : GameFixture {
    // Plays a moment, quits, and comes back `closedSeconds` later.
    void CloseFor(double closedSeconds) {
        // The first session gives the absence a beginning, and the clock has to move before the
        // second start, which works out the time away.
        StartGame();
        RunSeconds(1);
        Restart();
        app::LocalClock::AdvanceSeconds(closedSeconds);
        StartGame();
    }
    std::string Text(const std::string& name) { return Find(name).GetBehaviour<ui::Label>()->text; }
};

TEST_F(OfflinePopup, ThreeHoursAwayPayOnceAndTheDoubleButtonPaysAgain) {
    CloseFor(3 * 3600);
    // Three hours are 180 minutes at 50,000 each, so 9,000,000 join the 1,000,000 in hand; the
    // double button adds the same again and makes 19,000,000.
    EXPECT_EQ(ClsData::G_OffLineTotAmt, BigInteger(50000) * 180);
    EXPECT_EQ(ClsData::PlayGameInfo.G_Money, BigInteger(1000000) + BigInteger(9000000));
    EXPECT_EQ(Text("_lblOfflinem1"), "Earned 9,000A while not playing.");
    EXPECT_EQ(Text("_lblOfflinem2"), "Look at the advertisement, you can double.");
    Tap("BtnOfflineDouble");
    EXPECT_EQ(ClsData::PlayGameInfo.G_Money, BigInteger(19000000));
    EXPECT_EQ(Scene().Find("_PanPopOffline"), nullptr) << "closed";
}

TEST_F(OfflinePopup, CancelKeepsTheSingleCreditAndKoreanTextsFollowTheSetting) {
    CloseFor(11 * 60);
    ClsData::PlaySetting.LangSelect = 1;
    // The popup was filled in English at the start, so it is filled again after the switch. Eleven
    // minutes at 50,000 give 550,000.
    ClsPopupMgr::instance->GetOffline();
    EXPECT_EQ(Text("_lblOfflinem1"), "게임을 안하는동안 550,000을 벌었습니다.");
    EXPECT_EQ(Text("_lblOfflinem2"), "광고를 보면 2배를 벌수있습니다.");
    const BigInteger money = ClsData::PlayGameInfo.G_Money;
    Tap("BtnOfflineCancel");
    EXPECT_EQ(ClsData::PlayGameInfo.G_Money, money);
    EXPECT_EQ(Scene().Find("_PanPopOffline"), nullptr);
}

TEST_F(OfflinePopup, TenMinutesOrLessShowNothing) {
    CloseFor(9 * 60);
    EXPECT_EQ(ClsData::G_OffLineTotAmt, 0);
    EXPECT_EQ(Scene().Find("_PanPopOffline"), nullptr);
}

}  // namespace
