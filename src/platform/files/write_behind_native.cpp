#include "platform/files/write_behind.h"

namespace files {

// The writes have a thread of their own; waiting would only widen what a crash takes.
std::chrono::milliseconds WriteBehindDelay() {
    return std::chrono::milliseconds(0);
}

}  // namespace files
