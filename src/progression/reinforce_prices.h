// The reinforcement tables: price growth of the bonus kinds, the creation-rank prices, the wait.
#pragma once

#include <string_view>

#include "platform/numeric/big_integer.h"

namespace reinforce {

enum Kind { kAttack = 0, kMoney = 1, kOpenCells = 2, kPoolCapacity = 3, kWaitTime = 4, kCreationRank = 5 };
inline constexpr int kKinds = 6;

// Growth text of the money price of the attack and money kinds at the level just reached.
std::string_view BonusPriceGrowth(int level);
// Price of the creation-rank kind at the level just reached.
BigInteger CreationRankPrice(int level);
// Seconds between two free units at a wait-time level: 7, 0.2 less a level, never below 2.
float WaitTimeForLevel(int level);

}  // namespace reinforce
