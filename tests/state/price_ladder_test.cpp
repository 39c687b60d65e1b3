// The price ladder of bought units.
#include <gtest/gtest.h>

#include "state/price_ladder.h"

namespace {

// Bounds are exclusive: 200 still costs 2 and 201 costs 3. Counts below the first bound, negative
// ones included, cost 2, and those above 820000 stay at 4800.
TEST(PriceLadder, PriceOfTheFirstBoundTheCountExceeds) {
    const struct {
        const char* count;
        int price;
    } rows[] = {
        {"-5", 2},
        {"0", 2},
        {"200", 2},
        {"201", 3},
        {"500", 3},
        {"501", 4},
        {"1000", 5},
        {"1001", 6},
        {"25001", 60},
        {"30000", 60},
        {"30001", 70},
        {"150001", 600},
        {"170000", 600},
        {"290001", 1300},
        {"310000", 1300},
        {"310001", 1400},
        {"330000", 1400},
        {"330001", 1500},
        {"430001", 2000},
        {"460001", 2200},
        {"820000", 4500},
        {"820001", 4800},
        {"123456789012345678901234567890123456789012345678901234567890", 4800},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.count);
        // Counts are parsed from text because the last one has 60 digits, far more than a built-in
        // integer holds.
        EXPECT_EQ(LadderPrice(BigInteger::Parse(row.count)), row.price);
    }
}

}  // namespace
