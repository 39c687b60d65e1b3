// The wave banner's texts and times, and a new banner outliving the close of the one before.
#include <gtest/gtest.h>

#include "platform/ui/label.h"
#include "shell/cls_popup_mgr.h"
#include "state/cls_data.h"
#include "support/game_fixture.h"

namespace {

struct WaveBanner : GameFixture {
    void SetUp() override {
        GameFixture::SetUp();
        StartGame();
        RunSeconds(1.5);  // the first wave's banner has gone
        ClsData::PlayBattleInfo.G_CurrFloor = 7;
    }
    bool Shown() { return Scene().Find("_PanStartWave") != nullptr; }
    std::string Text() { return Find("_lblStartWavem1").GetBehaviour<ui::Label>()->text; }
};

TEST_F(WaveBanner, StartForOneSecondAndFailForTwo) {
    ClsPopupMgr::instance->StartWaveMsg();
    EXPECT_EQ(Text(), "Start 7");
    RunSeconds(0.98);
    EXPECT_TRUE(Shown());
    RunSeconds(0.04);
    EXPECT_FALSE(Shown());

    ClsPopupMgr::instance->WaveFailMsg();
    EXPECT_EQ(Text(), "Wave 7Fail");
    RunSeconds(1.98);
    EXPECT_TRUE(Shown());
    RunSeconds(0.04);
    EXPECT_FALSE(Shown());
}

TEST_F(WaveBanner, ANewBannerIsNotClosedByThePendingCloseOfTheOneBefore) {
    ClsPopupMgr::instance->StartWaveMsg();
    RunSeconds(0.5);
    ClsPopupMgr::instance->WaveFailMsg();
    RunSeconds(1.0);  // past the first banner's second
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Text(), "Wave 7Fail");
    RunSeconds(1.02);
    EXPECT_FALSE(Shown());
}

}  // namespace
