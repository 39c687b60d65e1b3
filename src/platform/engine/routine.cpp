/*
 * Gives routines pooled frames with a single owner, and lets each wait record in the promise what
 * the scheduler is to wait for. The waits read the promise's scheduler, so it must be set before
 * the routine first runs.
 */
#include "platform/engine/routine.h"

#include "platform/engine/frame_pool.h"
#include "platform/engine/scheduler.h"

namespace engine {

void* Routine::promise_type::operator new(std::size_t bytes) {
    return frame_pool::Take(bytes);
}

void Routine::promise_type::operator delete(void* frame, std::size_t bytes) {
    frame_pool::Give(frame, bytes);
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        // Emptying `other` keeps its destructor from destroying the same frame again.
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
    // A wait of zero seconds is due by ticks at once; the frame number tells that it began in this
    // frame.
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
    // Not null here: an empty handle counts as not running, so await_ready has already skipped the
    // suspension.
    promise.wait.awaited = target.State();
    promise.wait.waitFrame = promise.scheduler->Frame();
}

void WaitAnswer::await_suspend(Routine::Handle handle) const {
    auto& promise = handle.promise();
    // An answer's slot has the same `done` flag as a routine's state, so both share one kind.
    promise.wait.kind = RoutineWait::Kind::Routine;
    promise.wait.awaited = arrived;
    promise.wait.waitFrame = promise.scheduler->Frame();
}

}  // namespace engine
