/*
 * Holds the quests' balance as fixed tables and answers target and reward lookups from them. Both
 * lookups first refuse an unknown kind or level, then pick a table by kind and index it with the
 * level less one. Kinds 0 to 4 stop at level 29, while the reward-count quest runs to 40 and so
 * takes its rewards from two tables. There is no state, so calls may come in any order.
 */
#include "progression/quest_tables.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace quest {

namespace {

// The tables take their sizes from these two counts. Too many values do not compile, but too few
// do and leave zeros or empty texts at the end, so raise a count together with its tables.
constexpr int kLevels = 29;
constexpr int kRewardLevels = 40;

// Money of the rank and wave quests. Levels 12 and 13 pay alike, and 17 to 19 pay again what 14 to 16
// paid: the game's balance as it has always been.
constexpr std::array<std::string_view, kLevels> kMoney{
    "25000",
    "125000",
    "1000000",
    "5000000",
    "25000000",
    "125000000",
    "1000000000",
    "5000000000",
    "25000000000",
    "125000000000",
    "10000001000000",
    "100000010000000",
    "100000010000000",
    "1000000000000000",
    "10000000000000000",
    "100000000000000000",
    "1000000000000000",
    "10000000000000000",
    "100000000000000000",
    "1000000000000000000",
    "10000000000000000000",
    "100000000000000000000",
    "1000000000000000000000",
    "10000000000000000000000",
    "100000000000000000000000",
    "1000000000000000000000000",
    "10000000000000000000000000",
    "100000000000000000000000000",
    "1000000000000000000000000000",
};

constexpr std::array<std::int64_t, kLevels> kTopWaveTarget{
    10,   15,   100,  200,  300,   500,   750,   1000,  1250,  1500,  2000,  2500,  3000,  4000, 5000,
    6000, 7000, 8000, 9000, 10000, 11000, 12000, 13000, 14000, 15000, 16000, 17000, 18000, 19000};

constexpr std::array<std::int64_t, kLevels> kPlayTimeTarget{
    300,    600,     1800,    3600,    7200,    18000,   36000,   86400,   129600, 216000,
    259200, 302400,  345600,  388800,  432000,  518400,  604800,  691200,  777600, 864000,
    950400, 1036800, 1123200, 1209600, 1296000, 1382400, 1468800, 1555200, 1641600};

constexpr std::array<std::int64_t, kLevels> kRestartTarget{
    1,   5,   10,  20,  50,  75,  100, 150, 200, 250,  300,  350,  400,  450, 500,
    550, 600, 650, 700, 750, 800, 850, 900, 950, 1000, 1200, 1400, 1600, 1800};

constexpr std::array<std::int64_t, kLevels> kCreatedTarget{
    500,        1000,       2000,       4000,       8000,       16000,     32000,     64000,
    128000,     243000,     462000,     877000,     1670000,    3170000,   6000000,   11000000,
    19500000,   35000000,   63000000,   113000000,  204000000,  368000000, 663000000, 1128000000,
    1917000000, 3260000000, 5542000000, 9422000000, 16017000000};

// Red diamonds of the play-time and restart quests, fragments of the creation quest; the drop after
// level 25 is the game's balance too.
constexpr std::array<std::int64_t, kLevels> kDiamonds{
    2000,    3000,    5000,    7000,    10000,   15000,  20000,  30000,   40000,   60000,
    90000,   140000,  200000,  300000,  400000,  600000, 800000, 1000000, 1300000, 1600000,
    2000000, 2500000, 3000000, 3500000, 4000000, 500000, 600000, 800000,  1000000};

constexpr std::array<std::int64_t, kRewardLevels> kRewardsTarget{
    5,    10,   25,   50,   75,   100,  150,  200,  250,  300,  350,  400,  450,  500,
    550,  600,  650,  700,  750,  800,  850,  900,  950,  1000, 1200, 1400, 1600, 1800,
    2000, 2500, 3000, 3500, 4000, 4500, 5000, 6000, 7000, 8000, 9000, 10000};

// Rewards of the reward-count quest for levels 30 to 40, eleven values that follow on from
// kDiamonds.
constexpr std::array<std::int64_t, kRewardLevels - kLevels> kRewardsRewardLate{
    1200000, 1400000, 1600000, 1800000, 2000000, 2500000, 3000000, 3500000, 4000000, 4500000, 5000000};

template <std::size_t N>
BigInteger At(const std::array<std::int64_t, N>& table, int level) {
    // Levels count from 1 and the index from 0. The index is not checked here, so callers pass a
    // level already found within the table.
    return BigInteger(table[static_cast<std::size_t>(level - 1)]);
}

}  // namespace

int LastLevel(int kind) {
    return kind == kRewards ? kRewardLevels : kLevels;
}

BigInteger Target(int kind, int level) {
    // The last level depends on the kind: level 35 is answered for kRewards and gives 0 for the
    // others. The table lookups below rely on this check.
    if (kind < kTopRank || kind > kRewards || level < 1 || level > LastLevel(kind)) return 0;
    switch (kind) {
        case kTopRank:
            // No table is needed: level 1 asks for 10 and level 29 for 38.
            return level + 9;
        case kTopWave:
            return At(kTopWaveTarget, level);
        case kPlayTime:
            return At(kPlayTimeTarget, level);
        case kRestarts:
            return At(kRestartTarget, level);
        case kCreated:
            return At(kCreatedTarget, level);
        // Only kRewards is left here, as the range check has turned away unknown kinds.
        default:
            return At(kRewardsTarget, level);
    }
}

BigInteger Reward(int kind, int level) {
    if (kind < kTopRank || kind > kRewards || level < 1 || level > LastLevel(kind)) return 0;
    switch (kind) {
        case kTopRank:
        case kTopWave:
            // Kept as text and parsed on each call, because the later amounts, up to 10^27, do not
            // fit in 64 bits.
            return BigInteger::Parse(kMoney[static_cast<std::size_t>(level - 1)]);
        case kRewards:
            // Level 30 gives index 0 and level 40 index 10 of the late table; up to level 29 the
            // amounts are those of the play-time quest.
            if (level > kLevels)
                return BigInteger(kRewardsRewardLate[static_cast<std::size_t>(level - kLevels - 1)]);
            return At(kDiamonds, level);
        default:
            return At(kDiamonds, level);
    }
}

}  // namespace quest
