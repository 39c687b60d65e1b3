/*
 * Looks up what an item's first purchase gives and the growth texts for its later levels. StepOf
 * turns a level into one of 13 steps, and PriceGrowth and OfflineValueGrowth pick a column of that
 * step. The texts are views of string literals, so they stay valid for the whole run.
 */
#include "progression/item_growth.h"

#include <array>

namespace item {

namespace {

struct Step {
    std::string_view bonusPrice;    // kinds 0 and 1
    std::string_view lockedPrice;   // kinds 2 to 4
    std::string_view offlineValue;  // kind 5
    std::string_view offlinePrice;  // kind 5
};

// One step per 25 levels from level 2; the last holds from level 301 on.
constexpr std::array<Step, 13> kSteps{{
    {"10", "25", "20", "10"},
    {"10", "20", "18", "10"},
    {"09", "15", "16", "09"},
    {"08", "10", "14", "08"},
    {"07", "09", "12", "07"},
    {"06", "08", "10", "06"},
    {"05", "07", "09", "05"},
    {"04", "06", "08", "04"},
    {"03", "05", "07", "03"},
    {"02", "04", "065", "02"},
    {"01", "03", "06", "01"},
    {"008", "02", "055", "008"},
    {"005", "01", "05", "005"},
}};

// Integer division makes the steps: levels up to 25 give 0, 26 gives 1, 300 gives 11. Level 301
// gives 12, the last, and higher levels are held there.
const Step& StepOf(int level) {
    constexpr int kLevelsPerStep = 25;
    const int step = level <= 1 ? 0 : (level - 1) / kLevelsPerStep;
    return kSteps[static_cast<std::size_t>(step < static_cast<int>(kSteps.size()) ? step
                                                                                  : kSteps.size() - 1)];
}

}  // namespace

std::optional<FirstPurchase> FirstPurchaseOf(int kind) {
    switch (kind) {
        case kAttack:
        case kMoney:
            return FirstPurchase{1, 20};
        case kCriticalDamage:
            return FirstPurchase{20, 100};
        case kCriticalChance:
            return FirstPurchase{1, 100};
        case kAttackSpeed:
            return FirstPurchase{2, 100};
        case kOfflineMoney:
            return FirstPurchase{50000, 20};
        default:
            return std::nullopt;
    }
}

// Kind 0 at level 60 is in step 2, as 59 / 25 is 2, so it gets "09"; kind 2 gets "15".
std::string_view PriceGrowth(int kind, int level) {
    const Step& step = StepOf(level);
    if (kind == kOfflineMoney) return step.offlinePrice;
    if (kind == kAttack || kind == kMoney) return step.bonusPrice;
    return step.lockedPrice;
}

std::string_view OfflineValueGrowth(int level) {
    return StepOf(level).offlineValue;
}

}  // namespace item
