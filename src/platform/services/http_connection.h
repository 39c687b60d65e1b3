// One HTTP connection to a server the game reads (the games server, the realtime database), kept open
// between requests: libcurl natively, the browser's fetch on the web. Used by one thread at a time.
#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace services {

struct HttpLimits {
    long connectTimeoutMs = 5000;
    long totalTimeoutMs = 25000;                                // under the game's 30 s answer time-out
    std::size_t maxAnswerBytes = std::size_t{6} * 1024 * 1024;  // a whole save-set in base64, and some
};

struct HttpRequest {
    std::string method;                // GET, POST, PUT, DELETE
    std::string path;                  // from the server's root, with its query
    std::vector<std::string> headers;  // "Name: value"
    std::string body;                  // JSON; empty for none
};

struct HttpAnswer {
    enum class Failure { None, CannotConnect, TimedOut, TooLarge, Cancelled, Other };
    Failure failure = Failure::None;
    std::string failureText;  // what went wrong on the way, in a few words
    long status = 0;
    std::string body;
    std::string contentType;
    long retryAfterSeconds = -1;  // -1: none given

    // An answer that never came, and why.
    static HttpAnswer Failed(Failure failure, std::string text) {
        HttpAnswer answer;
        answer.failure = failure;
        answer.failureText = std::move(text);
        return answer;
    }
};

class HttpConnection {
  public:
    // `base` is the server's root address, already checked; a set `cancelled` ends a transfer at once.
    HttpConnection(std::string base, HttpLimits limits, std::shared_ptr<const std::atomic<bool>> cancelled);
    HttpConnection(const HttpConnection&) = delete;
    HttpConnection& operator=(const HttpConnection&) = delete;
    ~HttpConnection();

    // Hands the answer to `answered` once: natively before Send returns (the transfer holds this
    // thread), in the browser later, from its event loop. A connection destroyed first ends its
    // transfers in the browser without an answer.
    using Answered = std::function<void(HttpAnswer)>;
    void Send(const HttpRequest& request, Answered answered);

  private:
    struct Side;  // what each platform keeps of its transfers

    std::string base_;
    HttpLimits limits_;
    std::shared_ptr<const std::atomic<bool>> cancelled_;
    std::unique_ptr<Side> side_;
};

}  // namespace services
