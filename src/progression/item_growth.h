// The item tables: what a first purchase gives, and how value and price grow afterwards.
#pragma once

#include <optional>
#include <string_view>

#include "platform/numeric/big_integer.h"

namespace item {

enum Kind {
    kAttack = 0,
    kMoney = 1,
    kCriticalDamage = 2,
    kCriticalChance = 3,
    kAttackSpeed = 4,
    kOfflineMoney = 5
};
// Critical chance and attack speed stop here.
inline constexpr int kMaxLockedLevel = 100;

struct FirstPurchase {
    BigInteger value;
    BigInteger nextPrice;
};
// Nothing for a kind outside the table.
std::optional<FirstPurchase> FirstPurchaseOf(int kind);

// Growth texts at the level just reached (2 and up).
std::string_view PriceGrowth(int kind, int level);
std::string_view OfflineValueGrowth(int level);

}  // namespace item
