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

}  // namespace engine
