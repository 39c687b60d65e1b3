#include "platform/services/realtime_database.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "platform/services/http_connection.h"

namespace services {

// What the main thread and one worker share about one read.
struct RealtimeDatabase::Flight {
    std::atomic<bool> cancelled{false};
    bool dropped = false;  // main thread only
};

namespace {

struct Reply {
    std::optional<std::string> text;
    std::string failure;
};

Reply Fetch(const std::string& endpoint, const std::string& key, const RealtimeDatabase::Limits& limits,
            std::shared_ptr<const std::atomic<bool>> cancelled) {
    HttpConnection connection(endpoint, {limits.connectTimeoutMs, limits.totalTimeoutMs, limits.maxBodyBytes},
                              std::move(cancelled));
    const HttpAnswer answer = connection.Send({"GET", "/" + key + ".json", {}, ""});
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
    if (worker_.joinable()) worker_.join();  // the last read has answered: its worker is ending
    busy_ = true;
    flight_ = std::make_shared<Flight>();
    engine::AnswerQueue::Promise promise = answers_->Expect();
    worker_ = std::thread([this, endpoint, key, limits = limits_, flight = flight_,
                           promise = std::move(promise), answer = std::move(answer)]() mutable {
        Reply reply = Fetch(endpoint, key, limits,
                            std::shared_ptr<const std::atomic<bool>>(flight, &flight->cancelled));
        // Runs on the main thread, where Stop also runs, so `dropped` needs no lock.
        promise.Post([this, flight, answer = std::move(answer), reply = std::move(reply)] {
            if (flight->dropped) return;
            busy_ = false;
            answer(reply.text, reply.failure);
        });
    });
    return true;
}

void RealtimeDatabase::Stop() {
    if (flight_) {
        flight_->dropped = true;
        flight_->cancelled = true;
    }
    if (worker_.joinable()) worker_.join();
    busy_ = false;
}

}  // namespace services
