/*
 * Runs a real battle and follows arrows out of the "Arrow01" pool, through flight and hit, and
 * back onto the free list. Tests either let the placed unit shoot on its own timer or take an
 * arrow by hand through the fixture. The size of the free list and the pool's counter show whether
 * arrows are reused. The battle flag and the grid are static state, so tests write them after
 * SetUp has started the game.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "board/battle_manager.h"
#include "combat/arrow.h"
#include "combat/enemy_test2.h"
#include "combat/nemo_test.h"
#include "combat/object_pool.h"
#include "platform/engine/trigger_body.h"
#include "state/cls_data.h"
#include "support/game_fixture.h"

namespace {

struct Combat : GameFixture {
    void SetUp() override {
        GameFixture::SetUp();
        StartGame();
    }
    PooledObject& Arrows() { return *ObjectPool::Instance()->GetPoolItem("Arrow01"); }
    // Fires one arrow from the pool by hand, as a unit does.
    engine::GameObject& Fire(const std::string& name, engine::Vec3 at) {
        // The name carries heading and damage: "90.0$7" flies at 90 degrees and takes 7 life. It
        // is set before SetActive, since a test reads the heading from the behaviour right after
        // this call, before a frame has run.
        auto* arrow = ObjectPool::Instance()->PopFromPool("Arrow01", nullptr);
        arrow->SetParent(Find("BattleManager"));
        arrow->SetPosition(at);
        arrow->SetName(name);
        arrow->SetActive(true);
        return *arrow;
    }
};

TEST_F(Combat, ShotNameCarriesHeadingAndDamage) {
    RunSeconds(2.0);
    const std::size_t free = Arrows().poolList.size();
    RunSeconds(0.7);
    EXPECT_EQ(Arrows().poolList.size(), free) << "still winding up at 2.7 s";
    RunSeconds(0.1);  // the unit checked at 2.3 s; its arrow leaves after the 0.5 s wind-up
    ASSERT_EQ(Arrows().poolList.size(), free - 1);
    engine::GameObject* flying = nullptr;
    for (const auto& child : Find("BattleManager").Children())
        if (child->Tag() == "bullet" && child->ActiveSelf()) flying = child.get();
    ASSERT_NE(flying, nullptr);
    const engine::Vec3 own = Find("NemoUnit00").Position();
    const engine::Vec3 target = Find("EnemyUnit02").Position();
    const float angle = std::atan2(target.y - own.y, target.x - own.x) * 57.29578f;
    ASSERT_GE(angle, -90.0f) << "the lane lies to the right of cell 0";
    char expected[32];
    // Rounding to whole tenths first keeps the two printed parts consistent: 7.26 degrees below
    // the horizontal gives 73 tenths and so "-07.3". The sign is printed apart, so the zero
    // padding covers the digits only.
    const long tenths = std::lround(std::fabs(angle) * 10);
    std::snprintf(expected, sizeof expected, "%s%02ld.%ld", angle < 0 ? "-" : "", tenths / 10, tenths % 10);
    EXPECT_EQ(flying->Name(), std::string(expected) + "$2799");
    EXPECT_FLOAT_EQ(flying->localScale.x, 1.3f);
}

TEST_F(Combat, ArrowFliesTwentyStepsStraightThenGoesBack) {
    ClsData::G_BattleFlag = true;
    const engine::Vec3 from{0.2f, -0.5f, 0};
    auto& arrow = Fire("90.0$5", from);
    auto* behaviour = arrow.GetBehaviour<Arrow>();
    EXPECT_FLOAT_EQ(behaviour->angle, 90);
    EXPECT_FLOAT_EQ(behaviour->Arrow_->localRotation, 0) << "the upward image turned by -90 + heading";
    int steps = 0;
    // The cap of 200 ends the loop even if the arrow is never switched off; the step count is then
    // checked on the arrow's own counter, which outlives the flight because the object is pooled,
    // not destroyed.
    while (arrow.ActiveSelf() && steps < 200) {
        RunFrames(1);
        ++steps;
    }
    EXPECT_EQ(behaviour->icnt, 20);
    EXPECT_FALSE(arrow.ActiveSelf());
    EXPECT_EQ(arrow.Parent()->Name(), "ObjectPool");
    EXPECT_EQ(Arrows().poolList.back(), &arrow) << "returned once, at the end of the free list";
    EXPECT_EQ(std::count(Arrows().poolList.begin(), Arrows().poolList.end(), &arrow), 1);
}

TEST_F(Combat, ArrowsVanishOnceTheWaveEnds) {
    ClsData::G_BattleFlag = false;
    auto& arrow = Fire("90.0$5", {0.2f, -0.5f, 0});
    RunFrames(2);
    EXPECT_FALSE(arrow.ActiveSelf());
    EXPECT_EQ(arrow.GetBehaviour<Arrow>()->icnt, 0) << "it did not fly";
}

TEST_F(Combat, OneArrowHitsOneEnemyOnce) {
    RunSeconds(2.0);
    auto& enemy = Find("EnemyUnit02");
    auto* target = enemy.GetBehaviour<EnemyTest2>();
    // With 1000 life the enemy survives the hit, so one hit of 7 reads as 993 and a second one
    // would show as 986.
    target->NLife = BigInteger(1000);
    target->MaxNLife = BigInteger(1000);
    BattleManager::instance->nemoScript[0]->SetNemoActive(false);  // only our arrow flies
    // Starting 0.05 below the enemy and heading straight up, the arrow meets it within the 4
    // frames run next.
    auto& arrow = Fire("90.0$7", enemy.Position() - engine::Vec3{0, 0.05f, 0});
    RunFrames(4);
    EXPECT_EQ(target->NLife, 993);
    EXPECT_FALSE(arrow.ActiveSelf());
    RunFrames(30);
    EXPECT_EQ(target->NLife, 993) << "a returned arrow touches nothing more";
}

TEST_F(Combat, SteadyBattleMakesNoNewArrows) {
    ClsData::gridUse.assign(40, 0);
    for (int i = 0; i < 17; ++i) ClsData::gridUse[static_cast<std::size_t>(i)] = 1;
    BattleManager::instance->UnitSettingNemo();
    for (int i = 0; i < 17; ++i)
        BattleManager::instance->nemoScript[static_cast<std::size_t>(i)]->SetNemoActive(true);
    // The first 8 s let the pool grow to what 17 shooting units need; after that the counter must
    // stand still.
    RunSeconds(8);
    const int made = Arrows().icnt;
    RunSeconds(20);
    EXPECT_EQ(Arrows().icnt, made);
}

TEST_F(Combat, PoolHandsOutOldestFirstAndGrowsWhenEmpty) {
    ObjectPool& pool = *ObjectPool::Instance();
    // Two entries share one name and start with no objects, so the first pop has to make one, and
    // the lookup has to choose between them.
    pool.objectPool.emplace_back("Empty", pool.objectPool[0].item, 0);
    pool.objectPool.emplace_back("Empty", pool.objectPool[0].item, 0);
    auto* first = pool.PopFromPool("Empty", nullptr);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Name(), "Empty1");
    EXPECT_EQ(pool.GetPoolItem("Empty"), &pool.objectPool[pool.objectPool.size() - 2])
        << "the first entry wins";
    EXPECT_EQ(pool.PopFromPool("Missing", nullptr), nullptr);
    EXPECT_FALSE(pool.PushToPool("Missing", first, nullptr));
    // The refused push above left the object out of any pool, so it can still go back to its own;
    // the next pop must then return it instead of making "Empty2".
    EXPECT_TRUE(pool.PushToPool("Empty", first, nullptr));
    EXPECT_EQ(pool.PopFromPool("Empty", nullptr), first);
}

}  // namespace
