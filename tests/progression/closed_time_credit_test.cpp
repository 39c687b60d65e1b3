// What time away is worth: free units, slot waits and offline money.
#include <gtest/gtest.h>

#include <vector>

#include "progression/closed_time_credit.h"
#include "state/cls_data.h"

namespace {

// The gain is the number of whole waits in the span: 98 s at 7 s each give 14, so 5 becomes 19,
// and 105 s give 15, which reaches the capacity of 20. Until the pool is full the countdown stays
// at 3.5; a full pool sets it back to the whole wait.
TEST(ClosedTimeCredit, FreeUnitsForWholeWaitsUpToTheCapacity) {
    const struct {
        const char* name;
        double seconds;
        float wait;
        int waiting;
        float rest;
    } rows[] = {
        {"6.9 s, no whole wait", 6.9, 7.0f, 5, 3.5f},
        {"70 s: ten units, the countdown kept", 70, 7.0f, 15, 3.5f},
        {"98 s, one short of full", 98, 7.0f, 19, 3.5f},
        {"105 s fills the pool and restarts the wait", 105, 7.0f, 20, 7.0f},
        {"two days", 172800, 7.0f, 20, 7.0f},
        {"a span of 0", 0, 7.0f, 5, 3.5f},
        {"a negative span", -700, 7.0f, 5, 3.5f},
        {"a wait of 0, as before the start", 70, 0.0f, 5, 3.5f},
        {"a negative wait", 70, -1.0f, 5, 3.5f},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The pool starts with 5 units of 20 and 3.5 s left on its countdown, so a row that
        // expects 5 and 3.5 expects no change.
        ClsData::PlayWaitNemoStru pool{5, 20, row.wait, 3.5f, "", 17, 1};
        closed_time::CreditWaitingUnits(pool, row.seconds);
        EXPECT_EQ(pool.G_NemoWaitCount, row.waiting);
        EXPECT_EQ(pool.G_WaitTimeRest, row.rest);
        EXPECT_EQ(pool.G_NemoWaitTotCount, 20);
    }
}

TEST(ClosedTimeCredit, RunningSlotWaitsRunDownToZero) {
    ClsData::PlayAdStru slots{900, 300, 0, 300, 300, 300, 1000, ""};
    closed_time::CreditSlotWaits(slots, 200);
    EXPECT_EQ(
        std::vector<float>({slots.G_AD00WaitTimeRest, slots.G_AD01WaitTimeRest, slots.G_AD02WaitTimeRest,
                            slots.G_AD03WaitTimeRest, slots.G_AD04WaitTimeRest, slots.G_AD05WaitTimeRest,
                            slots.G_AD06WaitTimeRest}),
        (std::vector<float>{900, 100, 0, 100, 300, 300, 800}))
        << "slots 0, 4 and 5 run only while the game runs";
    // The second credit works on what the first one left: slot 1 has 100 s and stops at 0 instead
    // of going to -300, and slot 6 goes from 800 to 400.
    closed_time::CreditSlotWaits(slots, 400);
    EXPECT_EQ(slots.G_AD01WaitTimeRest, 0);
    EXPECT_EQ(slots.G_AD06WaitTimeRest, 400);
}

TEST(ClosedTimeCredit, OfflineMoneyPerWholeMinuteAfterTenMinutesAtMostTenHours) {
    // The span must exceed 600 s, and only whole minutes pay: 654 s count as 10 minutes, 10 *
    // 50000 = 500000.
    const struct {
        const char* name;
        double seconds;
        int rate;
        bool due;
        int money;
    } rows[] = {
        {"exactly 10 minutes", 600, 50000, false, 0},
        {"10.9 minutes", 654, 50000, true, 500000},
        {"11 minutes", 660, 50000, true, 550000},
        {"3 hours", 10800, 50000, true, 50000 * 180},
        {"two days count 600 minutes", 172800, 50000, true, 30000000},
        {"a rate of 0", 10800, 0, false, 0},
        {"a negative span", -10800, 50000, false, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ClsData::PlayGameInfo2.G_OfflineAmt = row.rate;
        // The total is static, so it is cleared for each row; otherwise a row that pays nothing
        // would still show the money of the row before.
        ClsData::G_OffLineTotAmt = 0;
        EXPECT_EQ(closed_time::CreditOfflineMoney(row.seconds), row.due);
        EXPECT_EQ(ClsData::G_OffLineTotAmt, row.money);
    }
    // The rate and the total would otherwise stay set for the tests that run after this one.
    ClsData::ResetToInitial();
}

}  // namespace
