// How long a file's new content may wait in memory for a newer one before it is written, where each
// write costs far more than keeping the newest content: zero means every write goes at once.
#pragma once

#include <chrono>

namespace files {

std::chrono::milliseconds WriteBehindDelay();

}  // namespace files
