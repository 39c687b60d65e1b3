/*
 * One thread takes jobs from a queue and runs them in order, outside the lock, so Post never waits
 * for a job. The mutex guards the queue and both flags; one condition wakes the thread, the other
 * those waiting for idle.
 */
#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <thread>

#include "platform/app/serial_worker.h"

namespace app {

struct SerialWorker::Impl {
    std::mutex mutex;
    std::condition_variable queued;
    std::condition_variable idle;
    std::deque<std::function<void()>> jobs;
    bool running = false;  // a job was taken and is not done yet
    bool stopping = false;
    std::thread thread;  // last: it starts once everything it uses is made

    void Run() {
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock lock(mutex);
                queued.wait(lock, [this] { return stopping || !jobs.empty(); });
                // Empty here means stopping, so jobs queued before the stop still run.
                if (jobs.empty()) return;
                job = std::move(jobs.front());
                jobs.pop_front();
                // Set under the lock that took the job, or WaitUntilIdle could see an empty queue
                // while the job is still to run.
                running = true;
            }
            job();
            {
                const std::lock_guard lock(mutex);
                running = false;
            }
            idle.notify_all();
        }
    }
};

SerialWorker::SerialWorker() : impl_(std::make_shared<Impl>()) {
    // A plain pointer is enough, as the destructor joins the thread before releasing impl_.
    impl_->thread = std::thread([impl = impl_.get()] { impl->Run(); });
}

SerialWorker::~SerialWorker() {
    {
        const std::lock_guard lock(impl_->mutex);
        impl_->stopping = true;
    }
    impl_->queued.notify_one();
    impl_->thread.join();
}

void SerialWorker::Post(std::function<void()> job) {
    {
        const std::lock_guard lock(impl_->mutex);
        impl_->jobs.push_back(std::move(job));
    }
    impl_->queued.notify_one();
}

// The job must call done exactly once: without it the thread waits forever, and a second call
// throws std::future_error.
void SerialWorker::PostUntilDone(std::function<void(Done done)> job) {
    Post([job = std::move(job)] {
        // Shared because std::function needs a copyable callable and a promise can only be moved.
        auto ended = std::make_shared<std::promise<void>>();
        job([ended] { ended->set_value(); });
        ended->get_future().wait();
    });
}

// Must not be called from a job, which would wait for its own end.
void SerialWorker::WaitUntilIdle() {
    std::unique_lock lock(impl_->mutex);
    impl_->idle.wait(lock, [this] { return impl_->jobs.empty() && !impl_->running; });
}

}  // namespace app
