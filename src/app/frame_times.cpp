#include "app/frame_times.h"

#include <algorithm>
#include <cmath>
#include <iomanip>

double FrameTimes::Percentile(double p) {
    if (ms_.empty()) return 0;
    const auto rank = static_cast<std::size_t>(std::ceil(p / 100 * static_cast<double>(ms_.size())));
    // A day's run holds millions of frames: picking each rank costs far less than sorting them all.
    const auto at =
        ms_.begin() + static_cast<std::ptrdiff_t>(std::clamp<std::size_t>(rank, 1, ms_.size()) - 1);
    std::nth_element(ms_.begin(), at, ms_.end());
    return *at;
}

std::size_t FrameTimes::OverBudget() const {
    return static_cast<std::size_t>(
        std::count_if(ms_.begin(), ms_.end(), [](double ms) { return ms > kBudgetMs; }));
}

void FrameTimes::Print(std::ostream& out) {
    const auto flags = out.flags();
    const auto precision = out.precision();
    out << std::fixed << std::setprecision(3) << "frame time (ms, logic only): p50 " << Percentile(50)
        << ", p90 " << Percentile(90) << ", p99 " << Percentile(99) << ", p99.9 " << Percentile(99.9)
        << ", max " << Percentile(100) << "; over " << std::setprecision(1) << kBudgetMs
        << " ms: " << OverBudget() << " of " << ms_.size() << '\n';
    out.flags(flags);
    out.precision(precision);
}
