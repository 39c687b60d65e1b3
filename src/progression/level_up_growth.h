// Growth of a rank's attack and of its level-up price, by the level just reached.
#pragma once

#include <string_view>

namespace level_up {

// Ranks 25 and up keep a faster attack growth.
std::string_view AttackGrowth(int level, int rank);
std::string_view PriceGrowth(int level);

}  // namespace level_up
