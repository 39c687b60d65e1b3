// The time each frame of a run took on the processor, for the percentiles and the frames over budget
// that a simulation reports.
#pragma once

#include <chrono>
#include <cstddef>
#include <ostream>
#include <vector>

class FrameTimes {
  public:
    static constexpr double kBudgetMs = 1000.0 / 60;

    void Reserve(std::size_t frames) { ms_.reserve(frames); }
    void Add(std::chrono::steady_clock::duration took) {
        ms_.push_back(std::chrono::duration<double, std::milli>(took).count());
    }
    // Nearest rank; 0 without frames. Reorders what was recorded.
    double Percentile(double p);
    std::size_t OverBudget() const;
    // "frame time (ms): p50 …, p90 …, p99 …, p99.9 …, max …; over 16.7 ms: N of M"
    void Print(std::ostream& out);

  private:
    std::vector<double> ms_;
};
