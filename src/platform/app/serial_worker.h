// Runs jobs one at a time, in the order they were handed over, away from the frame where the
// platform can: on a thread of its own natively, at once inside Post in the browser (no threads),
// or after the job before it has ended. Callers that hand answers back through the answer queue see
// the same order either way.
#pragma once

#include <functional>
#include <memory>

namespace app {

class SerialWorker {
  public:
    SerialWorker();
    SerialWorker(const SerialWorker&) = delete;
    SerialWorker& operator=(const SerialWorker&) = delete;
    // Runs every job still queued, then stops.
    ~SerialWorker();

    void Post(std::function<void()> job);
    // A job that ends when it calls `done`, which may be later (a transfer the browser answers); the
    // next job starts after that. Natively the thread waits for it.
    using Done = std::function<void()>;
    void PostUntilDone(std::function<void(Done done)> job);
    // Returns once every job posted so far has run.
    void WaitUntilIdle();

  private:
    struct Impl;
    std::shared_ptr<Impl> impl_;
};

}  // namespace app
