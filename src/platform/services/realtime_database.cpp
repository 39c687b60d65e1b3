#include "platform/services/realtime_database.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "platform/services/http_connection.h"

namespace services {

// What the main thread and the worker share about one read.
struct RealtimeDatabase::Flight {
    // Apart from the flight: the connection the flight owns holds it, and holding the flight would be a
    // cycle that is never freed.
    std::shared_ptr<std::atomic<bool>> cancelled = std::make_shared<std::atomic<bool>>(false);
    bool dropped = false;                        // main thread only
    std::unique_ptr<HttpConnection> connection;  // worker only; lives until the answer
};

namespace {

struct Reply {
    std::optional<std::string> text;
    std::string failure;
};

Reply ReplyOf(const HttpAnswer& answer, const RealtimeDatabase::Limits& limits) {
    if (answer.failure == HttpAnswer::Failure::TooLarge)
        return {std::nullopt, "answer larger than " + std::to_string(limits.maxBodyBytes) + " bytes"};
    if (answer.failure != HttpAnswer::Failure::None) return {std::nullopt, answer.failureText};
    if (answer.status != 200) return {std::nullopt, "HTTP status " + std::to_string(answer.status)};
    const auto value = nlohmann::json::parse(answer.body, nullptr, false);
    if (value.is_discarded()) return {std::nullopt, "answer is not JSON"};
    if (!value.is_string()) return {std::nullopt, "value is not a JSON string"};
    return {value.get<std::string>(), ""};
}

}  // namespace

RealtimeDatabase::RealtimeDatabase(std::shared_ptr<engine::AnswerQueue> answers, Limits limits)
    : answers_(std::move(answers)), limits_(limits) {}

RealtimeDatabase::~RealtimeDatabase() {
    Stop();
}

bool RealtimeDatabase::ReadStringOnce(const std::string& endpoint, const std::string& key,
                                      StringAnswer answer) {
    if (busy_) return false;
    busy_ = true;
    flight_ = std::make_shared<Flight>();
    // Shared: a job of the worker is copyable, the promise is not.
    auto promise = std::make_shared<engine::AnswerQueue::Promise>(answers_->Expect());
    worker_.PostUntilDone([this, endpoint, key, limits = limits_, flight = flight_, promise,
                           answer = std::move(answer)](const app::SerialWorker::Done& done) {
        flight->connection = std::make_unique<HttpConnection>(
            endpoint, HttpLimits{limits.connectTimeoutMs, limits.totalTimeoutMs, limits.maxBodyBytes},
            flight->cancelled);
        flight->connection->Send({"GET", "/" + key + ".json", {}, ""},
                                 [this, limits, flight, promise, answer, done](const HttpAnswer& got) {
                                     // Runs on the main thread, where Stop also runs, so `dropped` needs no
                                     // lock.
                                     promise->Post([this, flight, answer, reply = ReplyOf(got, limits)] {
                                         if (flight->dropped) return;
                                         busy_ = false;
                                         answer(reply.text, reply.failure);
                                     });
                                     done();
                                 });
    });
    return true;
}

void RealtimeDatabase::Stop() {
    if (flight_) {
        flight_->dropped = true;
        *flight_->cancelled = true;
    }
    worker_.WaitUntilIdle();
    busy_ = false;
}

}  // namespace services
