#include <emscripten.h>

#include <memory>

#include "platform/app/main_loop.h"

namespace app {

namespace {

struct Loop {
    std::function<bool(bool maySleep)> frame;
    std::function<void()> end;
};

void RunOne(void* data) {
    auto* loop = static_cast<Loop*>(data);
    if (loop->frame(false)) return;
    emscripten_cancel_main_loop();
    if (loop->end) loop->end();
    delete loop;
}

}  // namespace

void RunMainLoop(std::function<bool(bool maySleep)> frame, std::function<void()> end) {
    auto* loop = new Loop{std::move(frame), std::move(end)};
    // 0 frames per second: the browser's animation frame paces the loop.
    emscripten_set_main_loop_arg(&RunOne, loop, 0, false);
}

}  // namespace app
