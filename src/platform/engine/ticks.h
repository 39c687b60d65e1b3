// Engine clocks count integer ticks so that frames and physics steps meet exactly.
#pragma once

#include <cmath>
#include <cstdint>

namespace engine {

using Ticks = std::int64_t;

inline constexpr Ticks kTicksPerSecond = 6000;
inline constexpr Ticks kFrameTicks = 100;  // one logical frame at 60 Hz
inline constexpr Ticks kStepTicks = 120;   // one physics step of 0.02 s

inline Ticks SecondsToTicks(double seconds) {
    return std::llround(seconds * kTicksPerSecond);
}
inline double TicksToSeconds(Ticks ticks) {
    return static_cast<double>(ticks) / kTicksPerSecond;
}

// Real time run by the frames of every scene in this process. Only the scene advances it; the
// local clock reads it, so the date the game sees moves with the frames run.
class RealTime {
  public:
    static Ticks Run() { return run_; }

  private:
    friend class Scene;
    static inline Ticks run_ = 0;
};

}  // namespace engine
