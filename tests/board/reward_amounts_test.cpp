/*
 * Checks rewards derived from the floor. GetAdMoney turns the best floor into the three G_AD
 * amounts, while CalWaveDia adds a payment for the current floor straight to the purses. Both
 * scale with the bonus that SetBonus fixes beforehand, which needs the instances of a started
 * game.
 */
#include <gtest/gtest.h>

#include "board/battle_manager.h"
#include "progression/cls_item_create.h"
#include "progression/cls_rein_force_cteate.h"
#include "state/cls_data.h"
#include "support/game_fixture.h"

namespace {

struct RewardAmounts : GameFixture {
    // Money bonus P = item 1 + reinforcement 1; the reinforcement holds the 1 of a new game.
    void SetBonus(int percent) {
        ClsItemCreate::instance->LstItemData[1].Value = BigInteger(percent);
        ClsReinForceCteate::instance->LstReinForceData[1].Value = BigInteger(0);
    }
};

TEST_F(RewardAmounts, FollowTheBestFloor) {
    StartGame();
    struct Row {
        int best;
        int bonus;
        const char* money;
        const char* diamonds;
    };
    // Without a bonus, diamonds at floors 25 to 999 come to 9 per floor plus 1, so 25 gives 226.
    // Floor 10 would give only 91 and stays at 100. With seven digits the money drops back to
    // 100000 while the diamonds keep growing.
    const Row rows[] = {
        {1, 0, "100000", "100"},
        {9, 0, "100000", "100"},
        {10, 0, "100000", "100"},
        {25, 0, "147600", "226"},
        {100, 0, "26401200", "901"},
        {500, 0, "2160001200", "4501"},
        {999, 0, "358200001200", "8992"},
        {1000, 0, "585000001300", "10001"},
        {2345, 0, "9986625001500", "25796"},
        {500, 150, "5400000000", "11250"},
        {1234567, 0, "100000", "74074021"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.best);
        ClsData::PlayBattleInfo.G_MaxFloor = row.best;
        SetBonus(row.bonus);
        BattleManager::instance->GetAdMoney();
        EXPECT_EQ(ClsData::G_ADMoney.ToString(), row.money);
        EXPECT_EQ(ClsData::G_ADRedDia.ToString(), row.diamonds);
        EXPECT_EQ(ClsData::G_ADFrag, ClsData::G_ADRedDia);
    }
}

TEST_F(RewardAmounts, ClearedWavePaysDiamondsAndFragmentsByTheCurrentFloor) {
    StartGame();
    struct Row {
        int floor;
        int bonus;
        int paid;
    };
    // Floor 500 gives 500 * 15 / 100 + 1 = 76. With the 150 % bonus it is 75 * 2.5 = 187.5, cut to
    // 187, without the extra 1.
    for (const Row row : {Row{1, 0, 1}, Row{500, 0, 76}, Row{500, 150, 187}, Row{6500, 0, 976}}) {
        SCOPED_TRACE(row.floor);
        ClsData::PlayBattleInfo.G_CurrFloor = row.floor;
        SetBonus(row.bonus);
        const BigInteger diamonds = ClsData::PlayGameInfo.G_RedDia;
        const BigInteger fragments = ClsData::PlayGameInfo.G_Fragment;
        BattleManager::instance->CalWaveDia();
        EXPECT_EQ(ClsData::PlayGameInfo.G_RedDia - diamonds, row.paid);
        EXPECT_EQ(ClsData::PlayGameInfo.G_Fragment - fragments, row.paid);
    }
}

}  // namespace
