// Runs jobs one at a time, in the order they were handed over, away from the frame where the
// platform can: on a thread of its own natively, at once inside Post in the browser (no threads).
// Callers that hand answers back through the answer queue see the same order either way.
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
    // Returns once every job posted so far has run.
    void WaitUntilIdle();

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace app
