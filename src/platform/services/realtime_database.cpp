#include "platform/services/realtime_database.h"

#include <curl/curl.h>

#include <mutex>
#include <nlohmann/json.hpp>
#include <utility>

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

struct Transfer {
    std::string body;
    std::size_t maxBody;
    bool tooLarge = false;
    const std::atomic<bool>* cancelled;
};

std::size_t Collect(char* data, std::size_t size, std::size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    if (transfer.body.size() + bytes > transfer.maxBody) {
        transfer.tooLarge = true;
        return 0;
    }
    transfer.body.append(data, bytes);
    return bytes;
}

int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Transfer*>(user)->cancelled->load() ? 1 : 0;
}

std::string Url(std::string endpoint, const std::string& key) {
    while (!endpoint.empty() && endpoint.back() == '/') endpoint.pop_back();
    return endpoint + "/" + key + ".json";
}

Reply Fetch(const std::string& url, const RealtimeDatabase::Limits& limits,
            const std::atomic<bool>& cancelled) {
    static std::once_flag curlReady;
    std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl) return {std::nullopt, "no HTTP client"};
    Transfer transfer{{}, limits.maxBodyBytes, false, &cancelled};
    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, limits.connectTimeoutMs);
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, limits.totalTimeoutMs);
    curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBodyBytes));
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &Collect);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &Progress);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &transfer);

    const CURLcode result = curl_easy_perform(c);
    if (transfer.tooLarge || result == CURLE_FILESIZE_EXCEEDED)
        return {std::nullopt, "answer larger than " + std::to_string(limits.maxBodyBytes) + " bytes"};
    if (result != CURLE_OK) return {std::nullopt, curl_easy_strerror(result)};
    long status = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    if (status != 200) return {std::nullopt, "HTTP status " + std::to_string(status)};
    const auto value = nlohmann::json::parse(transfer.body, nullptr, false);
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
    worker_ = std::thread([this, url = Url(endpoint, key), limits = limits_, flight = flight_,
                           promise = std::move(promise), answer = std::move(answer)]() mutable {
        Reply reply = Fetch(url, limits, flight->cancelled);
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
