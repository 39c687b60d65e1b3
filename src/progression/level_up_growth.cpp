/*
 * Looks up how fast a rank's attack and its level-up price grow, from a table with one row per 50
 * levels. Both public functions find their row through the same helper, so attack and price change
 * step at the same level.
 */
#include "progression/level_up_growth.h"

#include <array>

namespace level_up {

namespace {

struct Step {
    std::string_view lowRanks;   // attack, ranks 0 to 24
    std::string_view highRanks;  // attack, ranks 25 to 37
    std::string_view price;
};

// One step per 50 levels from level 1; the last holds from level 501 on.
constexpr std::array<Step, 11> kSteps{{
    {"05", "05", "07"},
    {"045", "05", "065"},
    {"04", "045", "061"},
    {"035", "04", "057"},
    {"03", "035", "053"},
    {"025", "03", "049"},
    {"02", "025", "045"},
    {"015", "02", "041"},
    {"01", "015", "037"},
    {"009", "01", "033"},
    {"007", "009", "029"},
}};

const Step& StepOf(int level) {
    constexpr int kLevelsPerStep = 50;
    // Level 50 gives 49 / 50 = 0 and level 51 gives 1; from level 551 the quotient passes 10 and
    // the return below holds it at the last row.
    const int step = level <= 1 ? 0 : (level - 1) / kLevelsPerStep;
    return kSteps[static_cast<std::size_t>(step < static_cast<int>(kSteps.size()) ? step
                                                                                  : kSteps.size() - 1)];
}

}  // namespace

std::string_view AttackGrowth(int level, int rank) {
    constexpr int kFirstHighRank = 25;
    const Step& step = StepOf(level);
    return rank >= kFirstHighRank ? step.highRanks : step.lowRanks;
}

std::string_view PriceGrowth(int level) {
    return StepOf(level).price;
}

}  // namespace level_up
