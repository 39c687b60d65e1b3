// Runs service work on the platform's serial worker, in call order, and hands each answer to the main thread
// through the answer queue, in a later frame. An answer can be held back some frames; one not
// delivered within the time-out is replaced by a time-out answer, and the real one is then dropped.
#pragma once

#include <any>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>

#include "platform/app/serial_worker.h"
#include "platform/engine/answer_queue.h"
#include "platform/services/games_service.h"

namespace services {

inline constexpr int kAnswerTimeoutFrames = 30 * 60;  // 30 s of 60 Hz frames

struct WorkResult {
    Outcome outcome;
    std::any value;  // the answer's payload; empty on failure
    int delayFrames = 0;
    bool never = false;  // keep the answer back for good
};

class TimedCalls {
  public:
    // `frame` tells the number of the running frame.
    TimedCalls(std::shared_ptr<engine::AnswerQueue> queue, std::function<std::int64_t()> frame);
    TimedCalls(const TimedCalls&) = delete;
    TimedCalls& operator=(const TimedCalls&) = delete;
    // Finishes the work already handed over (a commit in flight still lands); drops its answers.
    ~TimedCalls();

    void Submit(std::function<WorkResult()> work, std::function<void(WorkResult)> deliver);
    // Work that hands its result to `finished`, perhaps later (a transfer the browser answers); the
    // next call's work starts after that.
    using Finished = std::function<void(WorkResult)>;
    void SubmitUntilDone(std::function<void(Finished finished)> work,
                         std::function<void(WorkResult)> deliver);
    std::size_t Pending() const { return state_->calls.size(); }

  private:
    struct Call {
        std::int64_t frame;          // the frame it was made in
        std::int64_t dueFrame = -1;  // once its answer arrived and is not held back for good
        WorkResult result;
        std::function<void(WorkResult)> deliver;
    };
    // Main-thread side, shared with the answers in the queue, which may outlive this object.
    struct State {
        std::weak_ptr<engine::AnswerQueue> queue;  // weak: the queue holds this state's answers
        std::function<std::int64_t()> frame;
        std::map<std::uint64_t, Call> calls;
        std::uint64_t nextId = 1;
        bool checking = false;
        bool closed = false;
        void Arrive(std::uint64_t id, WorkResult result);
        void CheckEveryFrame(const std::shared_ptr<State>& self);
        void DeliverDue();
    };
    struct Job {
        engine::AnswerQueue::Promise promise;
        std::uint64_t id;
    };

    std::shared_ptr<engine::AnswerQueue> queue_;
    std::shared_ptr<State> state_;
    app::SerialWorker worker_;  // last: it finishes the work handed over before the rest goes
};

}  // namespace services
