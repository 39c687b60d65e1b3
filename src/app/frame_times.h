// The time each frame of a run took on the processor, for the percentiles and the frames over budget
// that a simulation reports. Kept as a count per microsecond, so a day's millions of frames take
// the same small memory as a minute's.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <vector>

class FrameTimes {
  public:
    static constexpr double kBudgetMs = 1000.0 / 60;

    FrameTimes();
    void Add(std::chrono::steady_clock::duration took);
    // Nearest rank, to the microsecond; 0 without frames.
    double Percentile(double p);
    std::size_t OverBudget() const { return overBudget_; }
    // "frame time (ms): p50 …, p90 …, p99 …, p99.9 …, max …; over 16.7 ms: N of M"
    void Print(std::ostream& out);

  private:
    static constexpr std::uint32_t kCountedUs = 100'000;  // longer frames are kept one by one

    std::vector<std::uint32_t> perUs_;  // frames that took i microseconds, below kCountedUs
    std::vector<std::uint32_t> longUs_;
    std::size_t frames_ = 0;
    std::size_t overBudget_ = 0;
};
