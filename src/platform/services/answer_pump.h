// Runs service work on one worker thread, in call order, and hands each answer to the main thread
// at the start of a later frame. An answer that is not delivered within the time-out is replaced by
// a time-out answer; a real answer arriving after that is dropped.
#pragma once

#include <any>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <future>
#include <list>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/services/games_service.h"

namespace services {

inline constexpr int kAnswerTimeoutFrames = 30 * 60;  // 30 s of 60 Hz frames

struct WorkResult {
    Outcome outcome;
    std::any value;  // the answer's payload; empty on failure
    int delayFrames = 0;
    bool never = false;  // keep the answer back for good
};

class AnswerPump {
  public:
    // With waitForAnswers, an answer that is due but still being worked on is waited for, so a
    // headless run repeats exactly; a window never waits and takes it in a later frame.
    explicit AnswerPump(bool waitForAnswers);
    AnswerPump(const AnswerPump&) = delete;
    AnswerPump& operator=(const AnswerPump&) = delete;
    // Finishes the work already handed over (a commit in flight still lands); drops its answers.
    ~AnswerPump();

    void Submit(std::function<WorkResult()> work, std::function<void(WorkResult)> deliver);
    // One frame: delivers, in call order, every answer that is due.
    void Pump();
    std::size_t Pending() const { return pending_.size(); }

  private:
    struct Call {
        std::int64_t frame;  // the frame it was made in
        std::future<WorkResult> future;
        std::optional<WorkResult> result;
        std::function<void(WorkResult)> deliver;
    };
    void WorkLoop();

    const bool waitForAnswers_;
    std::int64_t frame_ = 0;
    std::list<Call> pending_;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::packaged_task<WorkResult()>> queue_;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace services
