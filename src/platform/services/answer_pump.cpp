/*
 * Each submitted call lives in two places: its task in queue_ for the worker, and its future in
 * pending_ under the frame it was made in. Pump matches the two up by polling the futures and
 * handing over what is due. The mutex guards only queue_ and stopping_; frame_ and pending_ are
 * used without it, so Submit and Pump must be called from one thread.
 */
#include "platform/services/answer_pump.h"

#include <chrono>
#include <utility>
#include <vector>

namespace services {

// The thread can start here because worker_ is declared last, after the mutex, queue and flag that
// it reads.
AnswerPump::AnswerPump(bool waitForAnswers)
    : waitForAnswers_(waitForAnswers), worker_([this] { WorkLoop(); }) {}

AnswerPump::~AnswerPump() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    worker_.join();
}

void AnswerPump::WorkLoop() {
    for (;;) {
        std::packaged_task<WorkResult()> task;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            // Reached with an empty queue only when stopping, so work queued earlier still runs
            // first.
            if (queue_.empty()) return;
            task = std::move(queue_.front());
            queue_.pop_front();
        }
        task();
    }
}

void AnswerPump::Submit(std::function<WorkResult()> work, std::function<void(WorkResult)> deliver) {
    std::packaged_task<WorkResult()> task(std::move(work));
    pending_.push_back({frame_, task.get_future(), std::nullopt, std::move(deliver)});
    {
        const std::lock_guard lock(mutex_);
        queue_.push_back(std::move(task));
    }
    wake_.notify_one();
}

void AnswerPump::Pump() {
    ++frame_;
    // Callbacks are gathered and run after the walk, because one that calls Submit adds to
    // pending_.
    std::vector<std::pair<std::function<void(WorkResult)>, WorkResult>> due;
    for (auto call = pending_.begin(); call != pending_.end();) {
        if (!call->result) {
            const bool ready = call->future.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
            if (ready || waitForAnswers_) call->result = call->future.get();
        }
        // A call made in frame 5 is due from frame 6, or from frame 8 with a delay of 2;
        // unanswered, it times out in frame 1805.
        if (call->result && !call->result->never && frame_ >= call->frame + 1 + call->result->delayFrames) {
            due.emplace_back(std::move(call->deliver), std::move(*call->result));
        } else if (frame_ >= call->frame + kAnswerTimeoutFrames) {
            WorkResult timedOut;
            timedOut.outcome = {Status::TimeoutError, "the games service did not answer within 30 s"};
            due.emplace_back(std::move(call->deliver), std::move(timedOut));
        } else {
            ++call;
            continue;
        }
        call = pending_.erase(call);
    }
    // Answers may make new calls; those are answered in a later frame.
    for (auto& [deliver, result] : due) deliver(std::move(result));
}

}  // namespace services
