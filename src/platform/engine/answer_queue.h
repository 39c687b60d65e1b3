// Hands answers from worker threads to the main thread, which runs them at the start of a frame.
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

namespace engine {

class AnswerQueue : public std::enable_shared_from_this<AnswerQueue> {
  public:
    using Answer = std::function<void()>;

    // The worker's side of one expected answer: it posts the answer once, from any thread. Dropping
    // a promise without posting still releases a frame that waits for it.
    class Promise {
      public:
        Promise() = default;
        Promise(Promise&& other) noexcept = default;
        Promise& operator=(Promise&& other) noexcept;
        Promise(const Promise&) = delete;
        Promise& operator=(const Promise&) = delete;
        ~Promise();
        void Post(Answer answer);

      private:
        friend class AnswerQueue;
        explicit Promise(std::shared_ptr<AnswerQueue> queue) : queue_(std::move(queue)) {}
        std::shared_ptr<AnswerQueue> queue_;
    };

    // Posts an answer that no frame waits for; any thread.
    void Post(Answer answer);
    // Announces an answer to come, before its worker starts; main thread.
    Promise Expect();

    // Runs the answers posted so far, in order, on the calling (main) thread. While waiting is on,
    // it first holds until every expected answer has been posted, so a run without a window sees
    // the same answers in the same frames every time; a window never waits.
    void Drain();
    void SetWaitForExpected(bool wait);

  private:
    void Fulfil(Answer answer);
    // Under the lock, after each change: lets a frame with nothing to drain skip the lock.
    void NoteBusy() { busy_.store(!answers_.empty() || expected_ > 0, std::memory_order_release); }

    std::mutex mutex_;
    std::condition_variable posted_;
    std::deque<Answer> answers_;
    int expected_ = 0;
    bool waitForExpected_ = false;
    std::atomic<bool> busy_ = false;  // answers queued or expected
};

}  // namespace engine
