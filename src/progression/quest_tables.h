// The quests' targets and rewards by kind and level, as the game's balance sets them.
#pragma once

#include "platform/numeric/big_integer.h"

namespace quest {

enum Kind { kTopRank = 0, kTopWave = 1, kPlayTime = 2, kRestarts = 3, kCreated = 4, kRewards = 5 };

// The last level with a target: 29 for every kind but the reward count's 40.
int LastLevel(int kind);
// The statistic to reach at `level`, and the reward for reaching it; 0 past the last level, for a
// level below 1 and for an unknown kind.
BigInteger Target(int kind, int level);
BigInteger Reward(int kind, int level);

}  // namespace quest
