/*
 * Drives coroutines from start to end on the game clock. Start takes over a routine's frame and
 * runs it to its first wait; ResumeDue then looks once a frame for waits that are over, and Resume
 * runs the body on and records its next wait. Finish destroys the frame and wakes the routines
 * waiting for it. Entries, owners and due ticks are parallel arrays under one index, and finished
 * entries keep their place until Compact runs with no body executing, so indexes hold during a
 * pass.
 */
#include "platform/engine/scheduler.h"

#include <algorithm>
#include <exception>
#include <iostream>
#include <limits>

#include "platform/engine/behaviour.h"
#include "platform/engine/frame_pool.h"

namespace engine {

Scheduler::~Scheduler() {
    for (auto& entry : entries_) {
        // Finished entries not yet compacted have an empty handle. Setting done matters to whoever
        // still shares the state after the scheduler is gone.
        if (entry->handle) entry->handle.destroy();
        entry->state->done = true;
    }
}

namespace {

std::string MessageOf(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown failure";
    }
}

}  // namespace

// An empty routine yields an empty handle and registers nothing. The body may already have ended
// when this returns.
RoutineHandle Scheduler::Start(Behaviour* owner, Routine routine, std::string_view operation,
                               std::string_view name) {
    auto handle = routine.Release();
    if (!handle) return {};
    handle.promise().scheduler = this;
    std::unique_ptr<Entry> entry;
    if (spare_.empty()) {
        entry = std::make_unique<Entry>();
    } else {
        entry = std::move(spare_.back());
        spare_.pop_back();
    }
    entry->handle = handle;
    entry->owner = owner;
    entry->operation.assign(operation);
    entry->name.assign(name);
    entry->state = NewRoutineState();
    entry->state->ofRoutine = true;
    entry->running = false;
    // A reused entry still carries the true from its last run.
    entry->stopped = false;
    entry->index = entries_.size();
    // Balanced by MarkStopped; StopAll relies on the count to return early.
    if (owner != nullptr) ++owner->routines_;
    RoutineHandle result(entry->state);
    // The entry lives on the heap, so this reference holds even if the body starts more routines
    // and the vector reallocates.
    Entry& started = *entry;
    entries_.push_back(std::move(entry));
    owners_.push_back(owner);
    // Keeps the arrays equally long while the body runs; Resume writes the real value at the first
    // wait.
    dueFrom_.push_back(std::numeric_limits<Ticks>::min());
    Resume(started);
    return result;
}

std::string Scheduler::Label(const Entry& entry) const {
    return (entry.owner != nullptr ? entry.owner->ClassName() + "::" : std::string()) + entry.operation;
}

void Scheduler::Resume(Entry& entry) {
    entry.handle.promise().wait = {};
    entry.running = true;
    // Bodies can start routines, so resumes nest; ResumeDue compacts only at depth zero.
    ++resumeDepth_;
    entry.handle.resume();
    --resumeDepth_;
    entry.running = false;
    // This refers into the coroutine frame, so the wait is copied out before Finish can destroy
    // it.
    const RoutineWait& wait = entry.handle.promise().wait;
    entry.waitKind = wait.kind;
    entry.resumeAt = wait.resumeAt;
    entry.waitFrame = wait.waitFrame;
    entry.awaited = wait.awaited.get();
    dueFrom_[entry.index] = DueFrom(entry);
    // A failure is logged here and goes no further, so one routine cannot break the pass over the
    // others.
    if (auto& failure = entry.handle.promise().failure) {
        LogError(Label(entry) + " Error=" + MessageOf(failure));
        failure = nullptr;
    }
    // A routine stopped from within its own body was only marked; its frame is destroyed here,
    // once it has suspended.
    if (entry.handle.done() || entry.stopped)
        Finish(entry);
    else
        earliestDue_ = std::min(earliestDue_, dueFrom_[entry.index]);
}

void Scheduler::LogError(const std::string& text) const {
    if (log_)
        log_(text);
    else
        std::cerr << text << '\n';
}

void Scheduler::Finish(Entry& entry) {
    if (entry.handle) {
        entry.handle.destroy();
        entry.handle = {};
    }
    MarkStopped(entry);
    // The maximum keeps the per-frame scan away from this entry until Compact takes it out.
    dueFrom_[entry.index] = std::numeric_limits<Ticks>::max();
    entry.state->done = true;
    ++finishedSinceCompact_;
    // Routines that waited for this one are due from now on, later ones of a pass under way included.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const Entry& waiter = *entries_[i];
        if (waiter.waitKind != RoutineWait::Kind::Routine || waiter.awaited != entry.state.get() ||
            waiter.stopped)
            continue;
        // If entry 2 ends during a pass, a waiter at 5 resumes in the same pass. A waiter at 1 has
        // been passed already and resumes next frame, which the lowered bound keeps from being
        // skipped.
        dueFrom_[i] = std::numeric_limits<Ticks>::min();
        earliestDue_ = std::numeric_limits<Ticks>::min();
    }
}

// A lower bound only: the minimum means "look every frame", and IsDue still decides.
Ticks Scheduler::DueFrom(const Entry& entry) {
    switch (entry.waitKind) {
        case RoutineWait::Kind::Ticks:
            return entry.resumeAt;
        case RoutineWait::Kind::Routine:
            // A routine's end comes through Finish, which wakes its waiters; an answer's is only seen
            // by looking.
            if (entry.awaited != nullptr && entry.awaited->ofRoutine && !entry.awaited->done)
                return std::numeric_limits<Ticks>::max();
            return std::numeric_limits<Ticks>::min();
        case RoutineWait::Kind::Frame:
        case RoutineWait::Kind::None:
            break;
    }
    return std::numeric_limits<Ticks>::min();
}

// Stop marks an entry and Finish marks it again, so the early return keeps the owner's count from
// falling twice.
void Scheduler::MarkStopped(Entry& entry) {
    if (entry.stopped) return;
    entry.stopped = true;
    if (entry.owner != nullptr) --entry.owner->routines_;
}

void Scheduler::Stop(const RoutineHandle& handle) {
    // A routine that has ended has no entry left to stop.
    if (!handle.Running()) return;
    for (auto& entry : entries_) {
        if (entry->state == handle.State() && !entry->stopped) {
            MarkStopped(*entry);
            // A routine that stops itself ends at its next wait, not in the middle of its body.
            if (!entry->running) Finish(*entry);
        }
    }
}

// A null owner bypasses the count and stops the routines started without one.
void Scheduler::StopAll(const Behaviour* owner) {
    // Most behaviours that are hidden run no routine; the others are found in the owners' array.
    if (owner != nullptr && owner->routines_ == 0) return;
    for (std::size_t i = 0; i < owners_.size(); ++i) {
        if (owners_[i] != owner) continue;
        Entry& entry = *entries_[i];
        if (entry.stopped) continue;
        MarkStopped(entry);
        if (!entry.running) Finish(entry);
    }
}

// Stops every match, since several delayed calls may share a name; the operation is not compared.
void Scheduler::StopNamed(const Behaviour* owner, const std::string& name) {
    for (auto& entry : entries_) {
        if (entry->owner == owner && entry->name == name && !entry->stopped) {
            MarkStopped(*entry);
            if (!entry->running) Finish(*entry);
        }
    }
}

bool Scheduler::IsRunningNamed(const Behaviour* owner, const std::string& name) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const auto& entry) {
        return entry->owner == owner && entry->name == name && !entry->stopped;
    });
}

// Stopped entries remain in the array until Compact, so its size would count too many.
std::size_t Scheduler::RunningCount() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const auto& entry) { return !entry->stopped; }));
}

bool Scheduler::IsDue(const Entry& entry, Ticks now, std::int64_t frame) {
    switch (entry.waitKind) {
        case RoutineWait::Kind::Ticks:
            // Both conditions must hold: even a wait whose tick has already come lasts until the
            // frame number passes waitFrame.
            return frame > entry.waitFrame && now >= entry.resumeAt;
        case RoutineWait::Kind::Frame:
            return frame > entry.waitFrame;
        case RoutineWait::Kind::Routine:
            return entry.awaited == nullptr || entry.awaited->done;
        case RoutineWait::Kind::None:
            return true;
    }
    return true;
}

void Scheduler::ResumeDue(Ticks gameNow, std::int64_t frame) {
    SetClock(gameNow, frame);
    // Routines started while resuming are appended and first checked next frame.
    if (gameNow >= earliestDue_) {
        // Entries left waiting set the next bound here; those resumed or started meanwhile, in Resume.
        earliestDue_ = std::numeric_limits<Ticks>::max();
        const std::size_t count = entries_.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (dueFrom_[i] <= gameNow) {
                Entry& entry = *entries_[i];
                if (!entry.stopped && !entry.running && IsDue(entry, gameNow, frame)) {
                    Resume(entry);
                    continue;
                }
            }
            // A frame wait or a pending answer puts the minimum here, so the next frame scans
            // again even if game time stands still.
            earliestDue_ = std::min(earliestDue_, dueFrom_[i]);
        }
    }
    // Runs even when the scan was skipped, as routines may have been stopped since the last frame.
    if (resumeDepth_ == 0) Compact();
}

// Keeps the order of the remaining entries. With A, B, C and B finished, C moves to place 1 along
// with its owner and due tick, and its index is rewritten to match.
void Scheduler::Compact() {
    if (finishedSinceCompact_ == 0) return;
    finishedSinceCompact_ = 0;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i]->stopped && !entries_[i]->running) {
            entries_[i]->state.reset();
            spare_.push_back(std::move(entries_[i]));
            continue;
        }
        if (kept != i) {
            entries_[kept] = std::move(entries_[i]);
            entries_[kept]->index = kept;
            owners_[kept] = owners_[i];
            dueFrom_[kept] = dueFrom_[i];
        }
        ++kept;
    }
    entries_.resize(kept);
    owners_.resize(kept);
    dueFrom_.resize(kept);
}

}  // namespace engine
