// Counters read from saves can sit at the largest int; they stop there instead of overflowing.
#pragma once

#include <limits>

inline bool AtLimit(int value) {
    return value == std::numeric_limits<int>::max();
}

inline void SaturatingIncrement(int& value) {
    if (!AtLimit(value)) ++value;
}
