// The upgrade tables at the edges of their steps.
#include <gtest/gtest.h>

#include <limits>
#include <string_view>

#include "progression/item_growth.h"
#include "progression/level_up_growth.h"
#include "progression/reinforce_prices.h"

namespace {

// Stands for the open end of each table: the last step must hold for however high a level goes.
constexpr int kMaxInt = std::numeric_limits<int>::max();

TEST(GrowthTables, ReinforcementBonusPricesStepDownByLevel) {
    // Most rows come in pairs around a step, such as 25 and 26, so a bound moved by one level
    // fails here. The growth is compared as text, so 09 and 9 would not be equal.
    const struct {
        int level;
        std::string_view growth;
    } rows[] = {{1, "3"},     {25, "3"},    {26, "09"},    {50, "09"},      {51, "08"},   {100, "08"},
                {101, "07"},  {151, "06"},  {201, "05"},   {251, "045"},    {300, "045"}, {301, "04"},
                {400, "04"},  {401, "035"}, {600, "035"},  {601, "03"},     {801, "025"}, {1000, "025"},
                {1001, "02"}, {1500, "02"}, {1501, "015"}, {kMaxInt, "015"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.level);
        EXPECT_EQ(reinforce::BonusPriceGrowth(row.level), row.growth);
    }
}

TEST(GrowthTables, CreationRankPricesAndTheWaitByLevel) {
    EXPECT_EQ(reinforce::CreationRankPrice(1), 5000000);
    EXPECT_EQ(reinforce::CreationRankPrice(2), 100000000);
    // This price is already above the largest unsigned 64-bit integer, about 1.84e19, so the
    // expected values are parsed from text from here on.
    EXPECT_EQ(reinforce::CreationRankPrice(10), BigInteger::Parse("18900000000000000000"));
    EXPECT_EQ(reinforce::CreationRankPrice(14), BigInteger::Parse("27556200000000000000000000"));
    // Level 0 and the largest int get the same price as level 15, so a level far out of range
    // still yields a price.
    for (int level : {0, 15, kMaxInt})
        EXPECT_EQ(reinforce::CreationRankPrice(level), BigInteger::Parse("918540000000000000000000000"));

    // The wait falls by 0.2 s a level from 7 s: level 11 gives 7 - 10 * 0.2 = 5, and level 26
    // reaches 2 s, where it stays.
    const struct {
        int level;
        float wait;
    } waits[] = {{1, 7.0f}, {2, 6.8f}, {11, 5.0f}, {25, 2.2f}, {26, 2.0f}, {40, 2.0f}, {kMaxInt, 2.0f}};
    for (const auto& row : waits) {
        SCOPED_TRACE(row.level);
        // Steps of 0.2 have no exact float value, hence the tolerance.
        EXPECT_NEAR(reinforce::WaitTimeForLevel(row.level), row.wait, 1e-5);
    }
}

TEST(GrowthTables, LevelUpGrowthByLevelAndRankGroup) {
    // The text holds the digits after the decimal point: 065 is 0.065, or 6.5 %. The low column is
    // for ranks up to 24, the high one for ranks from 25.
    const struct {
        int level;
        std::string_view low, high, price;
    } rows[] = {
        {1, "05", "05", "07"},          {50, "05", "05", "07"},    {51, "045", "05", "065"},
        {100, "045", "05", "065"},      {101, "04", "045", "061"}, {201, "03", "035", "053"},
        {451, "009", "01", "033"},      {500, "009", "01", "033"}, {501, "007", "009", "029"},
        {kMaxInt, "007", "009", "029"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.level);
        // Ranks 0, 24, 25 and 37 are the two ends of both groups, so a shifted border between them
        // shows up.
        EXPECT_EQ(level_up::AttackGrowth(row.level, 0), row.low);
        EXPECT_EQ(level_up::AttackGrowth(row.level, 24), row.low);
        EXPECT_EQ(level_up::AttackGrowth(row.level, 25), row.high);
        EXPECT_EQ(level_up::AttackGrowth(row.level, 37), row.high);
        EXPECT_EQ(level_up::PriceGrowth(row.level), row.price);
    }
}

TEST(GrowthTables, ItemGrowthByLevel) {
    // The two price columns each serve two kinds: attack and money share the first, critical
    // damage and attack speed the second. The offline item has a column for its value and one for
    // its price.
    const struct {
        int level;
        std::string_view bonusPrice, lockedPrice, offlineValue, offlinePrice;
    } rows[] = {
        {2, "10", "25", "20", "10"},         {25, "10", "25", "20", "10"},
        {26, "10", "20", "18", "10"},        {51, "09", "15", "16", "09"},
        {100, "08", "10", "14", "08"},       {101, "07", "09", "12", "07"},
        {226, "02", "04", "065", "02"},      {276, "008", "02", "055", "008"},
        {300, "008", "02", "055", "008"},    {301, "005", "01", "05", "005"},
        {kMaxInt, "005", "01", "05", "005"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.level);
        EXPECT_EQ(item::PriceGrowth(item::kAttack, row.level), row.bonusPrice);
        EXPECT_EQ(item::PriceGrowth(item::kMoney, row.level), row.bonusPrice);
        EXPECT_EQ(item::PriceGrowth(item::kCriticalDamage, row.level), row.lockedPrice);
        EXPECT_EQ(item::PriceGrowth(item::kAttackSpeed, row.level), row.lockedPrice);
        EXPECT_EQ(item::OfflineValueGrowth(row.level), row.offlineValue);
        EXPECT_EQ(item::PriceGrowth(item::kOfflineMoney, row.level), row.offlinePrice);
    }
    // Kind 6 lies just past the last kind and has no first purchase. The two lines below read the
    // optional directly, so they need kinds that have one.
    EXPECT_FALSE(item::FirstPurchaseOf(6).has_value());
    EXPECT_EQ(item::FirstPurchaseOf(item::kCriticalDamage)->value, 20);
    EXPECT_EQ(item::FirstPurchaseOf(item::kOfflineMoney)->nextPrice, 20);
}

}  // namespace
