/*
 * Collects answers under a lock and runs them on the thread that calls Drain. Expect raises a
 * count and hands out a promise; Fulfil lowers it once for that promise, with an answer or
 * without. A Drain set to wait sleeps until the count is zero.
 */
#include "platform/engine/answer_queue.h"

#include <utility>
#include <vector>

namespace engine {

AnswerQueue::Promise& AnswerQueue::Promise::operator=(Promise&& other) noexcept {
    if (this != &other) {
        // The promise being overwritten may still owe an answer; without this the count would stay
        // up and a waiting Drain would never return.
        if (queue_) queue_->Fulfil(nullptr);
        queue_ = std::move(other.queue_);
    }
    return *this;
}

AnswerQueue::Promise::~Promise() {
    if (queue_) queue_->Fulfil(nullptr);
}

void AnswerQueue::Promise::Post(Answer answer) {
    if (!queue_) return;
    // Empties the promise first, so neither a second Post nor the destructor lowers the count
    // again.
    std::exchange(queue_, nullptr)->Fulfil(std::move(answer));
}

void AnswerQueue::Post(Answer answer) {
    {
        std::lock_guard lock(mutex_);
        answers_.push_back(std::move(answer));
        NoteBusy();
    }
    posted_.notify_all();
}

AnswerQueue::Promise AnswerQueue::Expect() {
    std::lock_guard lock(mutex_);
    ++expected_;
    NoteBusy();
    return Promise(shared_from_this());
}

void AnswerQueue::Fulfil(Answer answer) {
    {
        std::lock_guard lock(mutex_);
        if (answer) answers_.push_back(std::move(answer));
        --expected_;
        NoteBusy();
    }
    posted_.notify_all();
}

void AnswerQueue::Drain() {
    if (!busy_.load(std::memory_order_acquire)) return;
    std::vector<Answer> due;
    {
        std::unique_lock lock(mutex_);
        if (waitForExpected_) posted_.wait(lock, [this] { return expected_ == 0; });
        due.assign(std::make_move_iterator(answers_.begin()), std::make_move_iterator(answers_.end()));
        answers_.clear();
        NoteBusy();
    }
    // Outside the lock: an answer may post or expect further answers, which wait for the next frame.
    for (Answer& answer : due) answer();
}

void AnswerQueue::SetWaitForExpected(bool wait) {
    std::lock_guard lock(mutex_);
    waitForExpected_ = wait;
}

}  // namespace engine
