/*
 * Checks the frame time statistics: percentiles, the count of frames over a sixtieth of a second,
 * and the printed summary.
 */
#include "app/frame_times.h"

#include <gtest/gtest.h>

#include <chrono>
#include <sstream>

namespace {

using std::chrono::microseconds;

TEST(FrameTimes, PercentilesByNearestRankAndFramesOverTheBudget) {
    FrameTimes times;
    EXPECT_EQ(times.Percentile(50), 0) << "no frames, no figure";
    // 1 ms to 100 ms, in an order that is not sorted
    for (int ms = 100; ms >= 1; --ms) times.Add(microseconds(ms * 1000));
    // With 100 frames the nearest rank is p rounded up: 99.9 gives rank 100, so 100 ms. Rank 0
    // does not exist, so p 0 gives the shortest frame.
    const struct {
        double p;
        double ms;
    } rows[] = {{50, 50}, {90, 90}, {99, 99}, {99.9, 100}, {100, 100}, {0, 1}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.p);
        EXPECT_DOUBLE_EQ(times.Percentile(row.p), row.ms);
    }
    EXPECT_EQ(times.OverBudget(), 84u) << "17 ms and more; 16 ms is within";

    FrameTimes edge;
    edge.Add(microseconds(16'666));
    edge.Add(microseconds(16'667));
    EXPECT_EQ(edge.OverBudget(), 1u) << "a sixtieth of a second is 16.6667 ms";
    // With two frames p50 is rank 1 and p90 is 1.8 rounded up to rank 2.
    std::ostringstream out;
    edge.Print(out);
    EXPECT_EQ(out.str(),
              "frame time (ms, logic only): p50 16.666, p90 16.667, p99 16.667, p99.9 16.667, max 16.667; "
              "over 16.7 ms: 1 of 2\n");
}

}  // namespace
