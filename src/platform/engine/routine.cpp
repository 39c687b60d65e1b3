#include "platform/engine/routine.h"

#include <iostream>

#include "platform/engine/scheduler.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
    // The game guards its own bodies; anything that still escapes ends only this routine.
    try {
        throw;
    } catch (const std::exception& e) {
        std::cerr << "Routine ended by an uncaught failure: " << e.what() << '\n';
    } catch (...) {
        std::cerr << "Routine ended by an uncaught failure\n";
    }
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

void WaitSeconds::await_suspend(Routine::Handle handle) const {
    auto& promise = handle.promise();
    promise.wait.kind = RoutineWait::Kind::Ticks;
    promise.wait.resumeAt = promise.scheduler->Now() + SecondsToTicks(seconds);
    promise.wait.waitFrame = promise.scheduler->Frame();
}

void WaitFrame::await_suspend(Routine::Handle handle) const {
    auto& promise = handle.promise();
    promise.wait.kind = RoutineWait::Kind::Frame;
    promise.wait.waitFrame = promise.scheduler->Frame();
}

void WaitRoutine::await_suspend(Routine::Handle handle) const {
    auto& promise = handle.promise();
    promise.wait.kind = RoutineWait::Kind::Routine;
    promise.wait.awaited = target.State();
    promise.wait.waitFrame = promise.scheduler->Frame();
}

}  // namespace engine
