/*
 * Answers three price and timing questions from a level alone: a stepped growth table, a price
 * list and a straight line with a floor. Nothing is kept between calls but the parsed prices.
 */
#include "progression/reinforce_prices.h"

#include <array>
#include <cstdint>

namespace reinforce {

std::string_view BonusPriceGrowth(int level) {
    struct Step {
        int upTo;
        std::string_view growth;
    };
    static constexpr std::array<Step, 12> kSteps{{
        {25, "3"},
        {50, "09"},
        {100, "08"},
        {150, "07"},
        {200, "06"},
        {250, "05"},
        {300, "045"},
        {400, "04"},
        {600, "035"},
        {800, "03"},
        {1000, "025"},
        {1500, "02"},
    }};
    // The first row whose upper level is not below the given one wins, so the rows must stay in
    // rising order: 25 still gives "3", 26 gives "09", and past 1500 the text after the loop
    // applies.
    for (const Step& step : kSteps)
        if (level <= step.upTo) return step.growth;
    return "015";
}

BigInteger CreationRankPrice(int level) {
    static const std::array<BigInteger, 14> kPrices{
        BigInteger::Parse("5000000"),
        BigInteger::Parse("100000000"),
        BigInteger::Parse("1200000000"),
        BigInteger::Parse("24000000000"),
        BigInteger::Parse("480000000000"),
        BigInteger::Parse("14400000000000"),
        BigInteger::Parse("420000000000000"),
        BigInteger::Parse("12600000000000000"),
        BigInteger::Parse("504000000000000000"),
        BigInteger::Parse("18900000000000000000"),
        BigInteger::Parse("680400000000000000000"),
        BigInteger::Parse("23814000000000000000000"),
        BigInteger::Parse("816480000000000000000000"),
        BigInteger::Parse("27556200000000000000000000"),
    };
    static const BigInteger kBeyond = BigInteger::Parse("918540000000000000000000000");
    // Levels 1 to 14 have their own price; the others, 0 and below included, get the one beyond.
    if (level >= 1 && level <= static_cast<int>(kPrices.size()))
        return kPrices[static_cast<std::size_t>(level - 1)];
    return kBeyond;
}

float WaitTimeForLevel(int level) {
    constexpr float kStdWait = 7.0f;
    constexpr float kWaitPerLevel = -0.2f;
    constexpr float kShortestWait = 2.0f;
    // Subtracting in 64 bits keeps the lowest int from overflowing. Level 6 waits about 6 seconds,
    // and level 26 reaches the floor of 2.
    const float wait = kStdWait + static_cast<float>(static_cast<std::int64_t>(level) - 1) * kWaitPerLevel;
    return wait < kShortestWait ? kShortestWait : wait;
}

}  // namespace reinforce
