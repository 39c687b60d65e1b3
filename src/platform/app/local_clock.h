// The local date and time the game sees: a start point that moves with the frames run (the engine's
// real time) and with the time a window or a script lets pass without frames.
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
    // time that passes without frames: a pause, dropped frames, a script's clock command
    static void AdvanceTicks(std::int64_t ticks);
    static void AdvanceSeconds(double seconds);

  private:
    static std::int64_t ElapsedTicks();

    static inline std::int64_t startSeconds_ = 0;
    static inline std::int64_t framesAtStart_ = 0;  // the engine's real time at the start point
    static inline std::int64_t passedTicks_ = 0;
};

}  // namespace app
