#include <deque>
#include <memory>

#include "platform/app/serial_worker.h"

namespace app {

// Shared with the jobs' `done`, which may come after the worker is gone: what was handed over still runs.
struct SerialWorker::Impl : std::enable_shared_from_this<Impl> {
    std::deque<std::function<void(Done)>> jobs;
    bool running = false;

    void RunNext() {
        while (!running && !jobs.empty()) {
            auto job = std::move(jobs.front());
            jobs.pop_front();
            running = true;
            // A job that ends at once lets this loop take the next one; one that ends later starts it.
            struct Turn {
                bool inside = true;
                bool ended = false;
            };
            auto turn = std::make_shared<Turn>();
            job([self = shared_from_this(), turn] {
                if (turn->ended) return;
                turn->ended = true;
                self->running = false;
                if (!turn->inside) self->RunNext();
            });
            turn->inside = false;
            if (!turn->ended) return;
        }
    }
};

SerialWorker::SerialWorker() : impl_(std::make_shared<Impl>()) {}
SerialWorker::~SerialWorker() = default;

void SerialWorker::Post(std::function<void()> job) {
    PostUntilDone([job = std::move(job)](const Done& done) {
        job();
        done();
    });
}

void SerialWorker::PostUntilDone(std::function<void(Done done)> job) {
    impl_->jobs.push_back(std::move(job));
    impl_->RunNext();
}

void SerialWorker::WaitUntilIdle() {}

}  // namespace app
