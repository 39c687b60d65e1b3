// Reads one value of the realtime database once: an HTTP GET of ENDPOINT/KEY.json on a worker (a
// thread natively, the browser's fetch on the web), whose answer runs on the main thread through the
// scene's answer queue.
#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/app/serial_worker.h"
#include "platform/engine/answer_queue.h"

namespace services {

struct ReadLimits {
    long connectTimeoutMs = 5000;
    long totalTimeoutMs = 10000;
    std::size_t maxBodyBytes = 4096;
};

class RealtimeDatabase {
  public:
    using Limits = ReadLimits;
    // The value's text, or none and the reason in a few words.
    using StringAnswer = std::function<void(std::optional<std::string> text, const std::string& failure)>;

    explicit RealtimeDatabase(std::shared_ptr<engine::AnswerQueue> answers, Limits limits = {});
    RealtimeDatabase(const RealtimeDatabase&) = delete;
    RealtimeDatabase& operator=(const RealtimeDatabase&) = delete;
    ~RealtimeDatabase();

    // Starts the read of a value that must be a JSON string, unless a read is still in flight (then
    // false and nothing happens). Only an HTTP 200 answer within the size limit counts; redirects
    // are not followed.
    bool ReadStringOnce(const std::string& endpoint, const std::string& key, StringAnswer answer);
    bool Busy() const { return busy_; }
    // Cancels a read in flight and, natively, waits for its worker; its answer is dropped. Main thread.
    void Stop();

  private:
    struct Flight;

    std::shared_ptr<engine::AnswerQueue> answers_;
    Limits limits_;
    std::shared_ptr<Flight> flight_;
    bool busy_ = false;
    app::SerialWorker worker_;  // last: it ends before the rest goes
};

}  // namespace services
