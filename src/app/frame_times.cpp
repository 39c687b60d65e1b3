/*
 * Counts frame durations in one slot per microsecond and finds percentiles by walking the slots
 * upwards. Durations of 100 ms or more go to a separate list, which is sorted only when the wanted
 * rank lies beyond the slots.
 */
#include "app/frame_times.h"

#include <algorithm>
#include <cmath>
#include <iomanip>

FrameTimes::FrameTimes() : perUs_(kCountedUs, 0) {}

void FrameTimes::Add(std::chrono::steady_clock::duration took) {
    ++frames_;
    if (std::chrono::duration<double, std::milli>(took).count() > kBudgetMs) ++overBudget_;
    const auto us = static_cast<std::uint32_t>(
        std::max<std::int64_t>(0, std::chrono::round<std::chrono::microseconds>(took).count()));
    if (us < kCountedUs)
        ++perUs_[us];
    else
        longUs_.push_back(us);
}

double FrameTimes::Percentile(double p) {
    if (frames_ == 0) return 0;
    // For p50 of five frames, 2.5 rounds up to rank 3; the clamp makes p = 0 mean the shortest
    // frame.
    const auto rank = std::clamp<std::size_t>(
        static_cast<std::size_t>(std::ceil(p / 100 * static_cast<double>(frames_))), 1, frames_);
    std::size_t seen = 0;
    for (std::uint32_t us = 0; us < kCountedUs; ++us) {
        seen += perUs_[us];
        if (seen >= rank) return us / 1000.0;
    }
    std::sort(longUs_.begin(), longUs_.end());
    // With eight frames in the slots, rank 9 is index 0 of the long ones.
    return longUs_[rank - seen - 1] / 1000.0;
}

void FrameTimes::Print(std::ostream& out) {
    const auto flags = out.flags();
    const auto precision = out.precision();
    out << std::fixed << std::setprecision(3) << "frame time (ms, logic only): p50 " << Percentile(50)
        << ", p90 " << Percentile(90) << ", p99 " << Percentile(99) << ", p99.9 " << Percentile(99.9)
        << ", max " << Percentile(100) << "; over " << std::setprecision(1) << kBudgetMs
        << " ms: " << OverBudget() << " of " << frames_ << '\n';
    out.flags(flags);
    out.precision(precision);
}
