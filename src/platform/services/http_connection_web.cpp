/*
 * Sends requests through the browser's fetch and returns before the answer is there. Send files
 * the callback in a map under a new id and starts StartFetch, whose script later calls
 * zibbet_http_answered with that id. That function takes the entry out of the map, builds the
 * HttpAnswer and runs the callback. The script keeps its own table of running fetches under the
 * same ids, and whichever outcome removes an entry first is the one that counts.
 */
#include <emscripten.h>

#include <cstdlib>
#include <map>
#include <utility>

#include "platform/services/http_connection.h"

namespace services {

namespace {

// StartFetch passes these as plain numbers 0 to 3, so the order here and the numbers in the script
// must change together.
enum FailureCode { kNone, kCannotConnect, kTimedOut, kTooLarge };

// The browser's fetch: answers through zibbet_http_answered with the body in memory the game frees.
// A rejected fetch tells the page no more than that (offline, refused, a redirect, or a server that
// does not let this page's origin read it).
// clang-format off
EM_JS(void, StartFetch, (int id, const char* url, const char* method, const char* headers, const char* body,
                         int bodyBytes, int timeoutMs, double maxBytes), {
    var fetches = Module['zibbetFetches'] = Module['zibbetFetches'] || {};
    var answer = function(status, failure, bytes, type, retryAfter) {
        // Lets one outcome through per id: a response arriving after the time-out or after
        // AbortFetch finds no entry and is dropped.
        if (!fetches[id]) return;
        delete fetches[id];
        // One more for the closing zero: "text/html" takes 10 bytes.
        var typeBytes = lengthBytesUTF8(type) + 1;
        var typeAt = Module['_zibbet_http_buffer'](typeBytes);
        stringToUTF8(type, typeAt, typeBytes);
        var bodyAt = 0;
        if (bytes && bytes.length > 0) {
            bodyAt = Module['_zibbet_http_buffer'](bytes.length);
            HEAPU8.set(bytes, bodyAt);
        }
        Module['_zibbet_http_answered'](id, status, failure, bodyAt, bytes ? bytes.length : 0, typeAt, retryAfter);
    };
    var controller = typeof AbortController === 'function' ? new AbortController() : null;
    var entry = fetches[id] = {controller: controller, timedOut: false};
    if (typeof fetch !== 'function') {
        // Put off to a later turn of the event loop, so that the callback does not run inside
        // Send.
        setTimeout(function() { answer(0, 1, null, "", -1); }, 0);
        return;
    }
    var init = {method: UTF8ToString(method), headers: {}, redirect: 'error', credentials: 'omit',
                cache: 'no-store', mode: 'cors'};
    UTF8ToString(headers).split('\n').forEach(function(line) {
        // Cuts at the first colon, so a value may hold more of them. The empty piece after the
        // last newline has none and is skipped.
        var colon = line.indexOf(':');
        if (colon > 0) init.headers[line.slice(0, colon).trim()] = line.slice(colon + 1).trim();
    });
    if (bodyBytes > 0) init.body = UTF8ToString(body, bodyBytes);
    if (controller) init.signal = controller.signal;
    var timer = setTimeout(function() {
        // Set before the abort, whose rejection reaches the catch below and must not answer again.
        // The time-out is answered here directly, so it also works where there is no
        // AbortController.
        entry.timedOut = true;
        if (controller) controller.abort();
        answer(0, 2, null, "", -1);
    }, timeoutMs);
    fetch(UTF8ToString(url), init).then(function(response) {
        // A missing length counts as 0 and passes; the size of the body actually read is checked
        // next.
        if (Number(response.headers.get('Content-Length')) > maxBytes) throw {zibbetTooLarge: true};
        return response.arrayBuffer().then(function(buffer) {
            if (buffer.byteLength > maxBytes) throw {zibbetTooLarge: true};
            // The 'x' turns a missing header into NaN and so into -1; a date does the same, while
            // "0" stays 0.
            var retry = Number(response.headers.get('Retry-After') || 'x');
            clearTimeout(timer);
            answer(response.status, 0, new Uint8Array(buffer), response.headers.get('Content-Type') || "",
                   Number.isInteger(retry) && retry >= 0 ? retry : -1);
        });
    }).catch(function(error) {
        clearTimeout(timer);
        if (entry.timedOut) return;
        answer(0, error && error.zibbetTooLarge ? 3 : 1, null, "", -1);
    });
});

// Removes the entry before aborting, so the rejected fetch finds nothing to answer.
EM_JS(void, AbortFetch, (int id), {
    var fetches = Module['zibbetFetches'] || {};
    var entry = fetches[id];
    if (!entry) return;
    delete fetches[id];
    if (entry.controller) entry.controller.abort();
});
// clang-format on

struct Pending {
    HttpConnection::Answered answered;
    std::shared_ptr<const std::atomic<bool>> cancelled;
    std::size_t maxBytes;
};

// Shared by all connections, which works because Send draws ids from one counter.
std::map<int, Pending>& InFlight() {
    static std::map<int, Pending> inFlight;
    return inFlight;
}

}  // namespace

struct HttpConnection::Side {
    std::vector<int> transfers;  // may have ended already
};

HttpConnection::HttpConnection(std::string base, HttpLimits limits,
                               std::shared_ptr<const std::atomic<bool>> cancelled)
    : base_(std::move(base)),
      limits_(limits),
      cancelled_(std::move(cancelled)),
      side_(std::make_unique<Side>()) {
    while (!base_.empty() && base_.back() == '/') base_.pop_back();
}

HttpConnection::~HttpConnection() {
    for (const int id : side_->transfers) {
        // Only a transfer still in the map is aborted; erasing its entry destroys the callback
        // without calling it.
        if (InFlight().erase(id) > 0) AbortFetch(id);
    }
}

void HttpConnection::Send(const HttpRequest& request, Answered answered) {
    static int nextId = 1;
    const int id = nextId++;
    // Forgets transfers that have ended, so the list does not grow with each request over a
    // long-lived connection.
    std::erase_if(side_->transfers, [](int old) { return !InFlight().contains(old); });
    side_->transfers.push_back(id);
    // Filed before the fetch starts, since an answer whose id is not in the map is thrown away.
    InFlight()[id] = Pending{std::move(answered), cancelled_, limits_.maxAnswerBytes};
    std::string headers;
    for (const std::string& header : request.headers) headers += header + "\n";
    if (!request.body.empty()) headers += "Content-Type: application/json\n";
    headers += "Accept: application/json\n";
    // The script copies the texts into its own strings before it returns, so these temporaries
    // need not outlive the call.
    StartFetch(id, (base_ + request.path).c_str(), request.method.c_str(), headers.c_str(),
               request.body.data(), static_cast<int>(request.body.size()),
               static_cast<int>(limits_.totalTimeoutMs), static_cast<double>(limits_.maxAnswerBytes));
}

}  // namespace services

extern "C" EMSCRIPTEN_KEEPALIVE void* zibbet_http_buffer(int bytes) {
    return std::malloc(static_cast<std::size_t>(bytes));
}

// Takes both buffers, which zibbet_http_buffer made.
extern "C" EMSCRIPTEN_KEEPALIVE void zibbet_http_answered(int id, int status, int failure, char* body,
                                                          int bodyBytes, char* contentType, int retryAfter) {
    using services::HttpAnswer;
    // Ownership is taken before anything else, so both buffers are freed on the early return too.
    const std::unique_ptr<char, decltype(&std::free)> ownBody(body, &std::free);
    const std::unique_ptr<char, decltype(&std::free)> ownType(contentType, &std::free);
    // Taking the entry out first keeps the callback alive in `pending` while it runs, even if it
    // sends again or destroys its connection.
    auto pending = services::InFlight().extract(id);
    if (pending.empty()) return;
    services::Pending& transfer = pending.mapped();
    HttpAnswer answer;
    // A set flag wins over whatever arrived, a complete answer included.
    if (transfer.cancelled && transfer.cancelled->load()) {
        answer = HttpAnswer::Failed(HttpAnswer::Failure::Cancelled, "the transfer was cancelled");
    } else if (failure == services::kCannotConnect) {
        answer =
            HttpAnswer::Failed(HttpAnswer::Failure::CannotConnect,
                               "the browser could not reach it: offline, or the server does not let this "
                               "page read its answers");
    } else if (failure == services::kTimedOut) {
        answer = HttpAnswer::Failed(HttpAnswer::Failure::TimedOut, "no answer in time");
    } else if (failure == services::kTooLarge) {
        answer = HttpAnswer::Failed(
            HttpAnswer::Failure::TooLarge,
            "the server's answer is larger than " + std::to_string(transfer.maxBytes) + " bytes");
    } else {
        answer.status = status;
        if (body != nullptr) answer.body.assign(body, static_cast<std::size_t>(bodyBytes));
        answer.contentType = contentType != nullptr ? contentType : "";
        answer.retryAfterSeconds = retryAfter;
    }
    transfer.answered(std::move(answer));
}
