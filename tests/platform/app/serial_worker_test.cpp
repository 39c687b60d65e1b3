#include "platform/app/serial_worker.h"

#include <gtest/gtest.h>

#include <future>
#include <mutex>
#include <string>
#include <vector>

namespace {

// Natively the job waits on the worker's thread; in the browser it ends from the event loop. Either
// way the next job starts only after it, which keeps the answers of service calls in order.
TEST(SerialWorker, AJobThatEndsLaterHoldsBackTheNextUntilItEnds) {
    std::mutex mutex;
    std::vector<std::string> order;
    const auto note = [&](const char* what) {
        const std::lock_guard lock(mutex);
        order.emplace_back(what);
    };
    const auto seen = [&] {
        const std::lock_guard lock(mutex);
        return order;
    };
    app::SerialWorker worker;
    app::SerialWorker::Done endFirst;
    std::promise<void> started;
    worker.PostUntilDone([&](app::SerialWorker::Done done) {
        note("first");
        endFirst = std::move(done);
        started.set_value();
    });
    worker.Post([&] { note("second"); });
    started.get_future().wait();
    EXPECT_EQ(seen(), (std::vector<std::string>{"first"}));
    endFirst();
    worker.Post([&] { note("third"); });
    worker.WaitUntilIdle();
    EXPECT_EQ(seen(), (std::vector<std::string>{"first", "second", "third"}));
}

}  // namespace
