#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "platform/sdl/frame_pacer.h"

namespace {

constexpr std::uint64_t kCounts = 6'000'000;  // counter units per second, a whole number per frame

// Draws at `rate` Hz for `seconds`, with an optional wobble in every other interval.
std::uint64_t FramesOver(double seconds, double rate, double wobble = 0) {
    sdl::FramePacer pacer(kCounts);
    std::uint64_t frames = 0;
    std::uint64_t previous = 0;
    const auto total = static_cast<std::uint64_t>(seconds * kCounts);
    for (int k = 1;; ++k) {
        const double jitter = (k % 2 == 0 ? wobble : -wobble) * kCounts / rate;
        std::uint64_t now = static_cast<std::uint64_t>(std::llround(k * kCounts / rate + jitter));
        if (now > total) now = total;
        frames += pacer.Advance(now - previous);
        previous = now;
        if (now == total) break;
    }
    return frames;
}

TEST(FramePacer, RunsSixtyFramesPerWallSecondAtAnyDrawRate) {
    for (double rate : {24.0, 30.0, 59.94, 60.0, 75.0, 144.0, 240.0, 1000.0}) {
        SCOPED_TRACE(rate);
        EXPECT_EQ(FramesOver(10, rate), 600u);
        EXPECT_EQ(FramesOver(10, rate, 0.3), 600u) << "uneven intervals";
    }
}

TEST(FramePacer, CatchesUpInStepsAndDropsAStall) {
    sdl::FramePacer pacer(kCounts);
    EXPECT_EQ(pacer.Advance(kCounts / 60 - 1), 0) << "one count short of a frame";
    EXPECT_EQ(pacer.CountsUntilNextFrame(), 1u);
    EXPECT_EQ(pacer.Advance(1), 1);

    // Ten frames late: five now, five on the next step, none lost.
    EXPECT_EQ(pacer.Advance(10 * kCounts / 60), 5);
    EXPECT_EQ(pacer.Advance(0), 5);
    EXPECT_EQ(pacer.TakeDropped(), 0u);

    // Two seconds frozen: the backlog is given up, except for one frame, and reported.
    EXPECT_EQ(pacer.Advance(2 * kCounts), 1);
    EXPECT_EQ(pacer.TakeDropped(), 119u);
    EXPECT_EQ(pacer.TakeDropped(), 0u);

    pacer.Advance(kCounts / 120);
    pacer.Reset();
    EXPECT_EQ(pacer.Advance(kCounts / 120), 0) << "time before a pause is forgotten";
}

}  // namespace
