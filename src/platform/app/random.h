// The one seeded generator behind every random draw of the game.
#pragma once

#include <cstdint>

namespace app {

class Random {
  public:
    static void Seed(std::uint64_t seed);
    // Integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    static float Value();  // [0, 1]

  private:
    static std::uint64_t Next();
    static inline std::uint64_t state_ = 0x9E3779B97F4A7C15ULL;
};

}  // namespace app
