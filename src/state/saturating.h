// Counters and floors read from saves may sit at the ends of int; they stop there instead of
// overflowing, which C++ leaves undefined. The game only ever adds to them.
#pragma once

#include <limits>

inline int SaturatingAdd(int a, int b) {
    int sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

// A level at the largest int cannot be bought further.
inline bool AtLimit(int value) {
    return value == std::numeric_limits<int>::max();
}
