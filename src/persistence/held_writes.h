// Saves that wait in memory for a moment before they are written, so that a burst of saves of one
// file costs one write: once the first of them has waited the delay, all of them go.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

struct SaveJob {
    std::string path;
    std::vector<std::uint8_t> bytes;
    std::string failurePrefix;  // begins the log line of a failure
};

class HeldWrites {
  public:
    using Clock = std::chrono::steady_clock;

    explicit HeldWrites(Clock::duration delay) : delay_(delay) {}

    // Keeps `job` until it is due; a held job of the same file gives way to it, which goes to the end.
    void Hold(SaveJob job, Clock::time_point now);
    // Every held job, oldest first, once the first was held `delay` ago; else none.
    std::vector<SaveJob> TakeDue(Clock::time_point now);
    std::vector<SaveJob> TakeAll();
    bool Empty() const { return jobs_.empty(); }

  private:
    Clock::duration delay_;
    Clock::time_point since_;  // when the first of jobs_ was held
    std::vector<SaveJob> jobs_;
};
