/*
 * Blocks the caller until the last frame, then calls the end if there is one.
 */
#include "platform/app/main_loop.h"

namespace app {

void RunMainLoop(std::function<bool(bool maySleep)> frame, std::function<void()> end) {
    while (frame(true)) {
    }
    if (end) end();
}

}  // namespace app
