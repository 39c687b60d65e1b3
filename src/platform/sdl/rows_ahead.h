// Rows of a picture asked for a few rows before they are copied: each row of a picture that is not the
// whole width of it is a stream of its own, which the processor does not see coming.
#pragma once

#include <cstddef>

namespace sdl {

inline constexpr int kRowsAhead = 3;

inline void AskAhead(const void* row, std::size_t bytes, bool forWriting) {
    const auto* at = static_cast<const char*>(row);
    for (std::size_t b = 0; b < bytes; b += 64) {
        if (forWriting)
            __builtin_prefetch(at + b, 1);
        else
            __builtin_prefetch(at + b, 0);
    }
}

}  // namespace sdl
