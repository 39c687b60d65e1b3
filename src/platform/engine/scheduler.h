// Owns every running routine and resumes those whose wait has come due.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/routine.h"

namespace engine {

class Behaviour;

class Scheduler {
  public:
    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;
    ~Scheduler();

    // Runs the body at once up to its first wait. The owner's class and `operation` name the routine
    // in the error log ("Class::Operation"); `name` marks delayed calls.
    RoutineHandle Start(Behaviour* owner, Routine routine, std::string_view operation,
                        std::string_view name = {});
    void Stop(const RoutineHandle& handle);
    void StopAll(const Behaviour* owner);
    void StopNamed(const Behaviour* owner, const std::string& name);
    bool IsRunningNamed(const Behaviour* owner, const std::string& name) const;
    std::size_t RunningCount() const;

    // Called once per frame after the updates.
    void ResumeDue(Ticks gameNow, std::int64_t frame);

    // Where failures of routines are written, one line each; standard error until set.
    void SetErrorLog(std::function<void(const std::string&)> log) { log_ = std::move(log); }
    void LogError(const std::string& text) const;

    Ticks Now() const { return now_; }
    std::int64_t Frame() const { return frame_; }
    void SetClock(Ticks now, std::int64_t frame) {
        now_ = now;
        frame_ = frame;
    }

  private:
    struct Entry {
        Routine::Handle handle;
        Behaviour* owner = nullptr;
        std::string operation;
        std::string name;
        std::shared_ptr<RoutineState> state;
        bool running = false;  // its body is executing right now
        bool stopped = false;
        // The wait it suspended on, copied out of its frame so each frame's check stays in the entry.
        RoutineWait::Kind waitKind = RoutineWait::Kind::None;
        Ticks resumeAt = 0;
        std::int64_t waitFrame = 0;
        const RoutineState* awaited = nullptr;  // kept alive by the frame while it waits
        std::size_t index = 0;                  // its place in the entries
    };

    std::string Label(const Entry& entry) const;
    void Resume(Entry& entry);
    void Finish(Entry& entry);
    void MarkStopped(Entry& entry);
    static bool IsDue(const Entry& entry, Ticks now, std::int64_t frame);
    static Ticks DueFrom(const Entry& entry);  // the earliest tick its wait can be over
    void Compact();

    std::vector<std::unique_ptr<Entry>> entries_;
    std::vector<std::unique_ptr<Entry>> spare_;  // finished entries, kept for the next starts
    std::function<void(const std::string&)> log_;
    Ticks now_ = 0;
    std::int64_t frame_ = 0;
    int resumeDepth_ = 0;
    std::size_t finishedSinceCompact_ = 0;  // nothing to take out of the entries while 0
    std::vector<const Behaviour*> owners_;  // the owner of each entry, at the same index
    // The first game tick at which each entry can be due, at the same index, so a frame's check
    // reads one array and touches only entries that may resume.
    std::vector<Ticks> dueFrom_;
    Ticks earliestDue_ = 0;  // no entry is due before it, so a frame before it checks none
};

}  // namespace engine
