#include "platform/services/http_connection.h"

#include <utility>

namespace services {

// The browser offers no blocking transfer off a worker thread, which this connection needs; the
// games server stays out of reach of the page until its calls are made asynchronous.
HttpConnection::HttpConnection(std::string base, HttpLimits limits,
                               std::shared_ptr<const std::atomic<bool>> cancelled)
    : base_(std::move(base)), limits_(limits), cancelled_(std::move(cancelled)) {
    static_cast<void>(curl_);  // the native side keeps its transfer handle here
}

HttpConnection::~HttpConnection() = default;

HttpAnswer HttpConnection::Send(const HttpRequest& /*request*/) {
    HttpAnswer answer;
    answer.failure = HttpAnswer::Failure::CannotConnect;
    answer.failureText = "the games server cannot be reached from the browser";
    return answer;
}

}  // namespace services
