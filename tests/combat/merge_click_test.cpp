/*
 * Taps a merge widget whose action depends on the name of the object it sits on:
 * "SprBtnCreateNemo" places a waiting unit on the grid, while a unit's own name merges that unit's
 * cell. The tests compare the shared ClsData grid and counters before and after the tap, and take
 * the last sound played as the sign of success or failure.
 */
#include <gtest/gtest.h>

#include "board/battle_manager.h"
#include "combat/nemo_create_click.h"
#include "combat/nemo_create_manager.h"
#include "combat/nemo_test.h"
#include "combat/sound_manager.h"
#include "state/cls_data.h"
#include "support/game_fixture.h"

namespace {

struct MergeClick : GameFixture {
    NemoMergeClick& Widget(const std::string& name) {
        // The name is given at creation, so the behaviour already finds it when it is added.
        return Scene().Create(name, &Find("_PanBaseCreateNemo")).AddBehaviour<NemoMergeClick>();
    }
};

TEST_F(MergeClick, FreeUnitButtonPlacesRankOneWithoutCounting) {
    StartGame();
    auto& click = Widget("SprBtnCreateNemo");
    EXPECT_EQ(NemoCreateManager::instance->CreateNemos.back(), &click) << "listed when first shown";
    ClsData::PlayWaitNemoInfo.G_NemoCreateUPCount = 15;
    const BigInteger placed = ClsData::PlayNemoCreateInfo.G_NemoCreateMoneyCount;
    const int waiting = ClsData::PlayWaitNemoInfo.G_NemoWaitCount;
    click.OnTap();
    EXPECT_EQ(ClsData::gridUse[1], 1) << "always rank 1";
    EXPECT_EQ(ClsData::PlayWaitNemoInfo.G_NemoWaitCount, waiting - 1);
    EXPECT_EQ(ClsData::PlayNemoCreateInfo.G_NemoCreateMoneyCount, placed);
    // With nobody waiting, the tap must leave the next cell empty.
    ClsData::PlayWaitNemoInfo.G_NemoWaitCount = 0;
    click.OnTap();
    EXPECT_EQ(ClsData::gridUse[2], 0);
    EXPECT_EQ(SoundManager::instance->efxSource->LastPlayed(), "fail");
}

TEST_F(MergeClick, UnitNamedWidgetMergesItsCellWithoutCounting) {
    StartGame();
    // The merge raises cell 0 to 9 + 1 = 10 and empties cell 1.
    ClsData::gridUse[1] = 9;
    BattleManager::instance->nemoScript[1]->SetNemoActive(true);
    auto& click = Widget("NemoUnit00");
    const int merges = ClsData::PlayGameInfo.G_NemoRankUPCount;
    click.OnTap();
    EXPECT_EQ(ClsData::gridUse[0], 10);
    EXPECT_EQ(ClsData::gridUse[1], 0);
    EXPECT_EQ(ClsData::PlayGameInfo.G_NemoRankUPCount, merges);
    EXPECT_EQ(SoundManager::instance->efxSource->LastPlayed(), "create");
}

}  // namespace
