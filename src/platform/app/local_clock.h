// The local date and time the game sees: a start point that moves with the frames run.
#pragma once

#include <cstdint>

namespace app {

class LocalClock {
  public:
    // Seconds since 1970-01-01 00:00:00 in local civil time (no zone arithmetic).
    static std::int64_t NowSeconds();
    // Sub-second part in 1/6000 s, for durations shorter than a second.
    static std::int64_t NowTicks();
    static void SetStart(std::int64_t localSeconds);
    static void StartFromSystemClock();
    static void AdvanceTicks(std::int64_t ticks);
    static void AdvanceSeconds(double seconds);

  private:
    static inline std::int64_t startSeconds_ = 0;
    static inline std::int64_t elapsedTicks_ = 0;
};

}  // namespace app
