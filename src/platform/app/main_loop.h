// Who drives the frames: a loop of our own natively, the browser's animation frames on the web.
#pragma once

#include <functional>

namespace app {

// Calls `frame` until it answers false, then `end`; `frame(true)` may sleep until its next frame is
// due, `frame(false)` must not. Natively it returns once that is done; in the
// browser it returns at once and the page keeps running, so what `frame` uses must not live on the
// caller's stack.
void RunMainLoop(std::function<bool(bool maySleep)> frame, std::function<void()> end);

}  // namespace app
