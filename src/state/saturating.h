// Counters and floors stop at the ends of int instead of overflowing, which C++ leaves undefined: a
// save may hold any count, and the game only ever adds to it.
#pragma once

#include <limits>

inline int SaturatingAdd(int a, int b) {
    int sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}
