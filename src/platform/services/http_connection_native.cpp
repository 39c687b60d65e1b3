/*
 * Carries out one blocking HTTP request at a time on a libcurl easy handle that lives as long as
 * the connection. Send calls Perform, which resets the handle, sets the options anew and runs the
 * transfer. Meanwhile libcurl calls CollectHeader, CollectBody and Progress, which share one
 * Transfer on Perform's stack. Perform then turns that record and libcurl's result code into an
 * HttpAnswer, which Send passes on before it returns.
 */
#include "platform/services/http_connection.h"

#include <curl/curl.h>

#include <cctype>
#include <charconv>
#include <mutex>
#include <string_view>

namespace services {
namespace {

// Limits the sum over all header lines of a transfer, interim answers included, since the count is
// not reset at a new status line.
constexpr std::size_t kMaxHeaderBytes = std::size_t{16} * 1024;

// The callbacks get this by address, so it has to outlive curl_easy_perform; the next Perform
// resets the handle before the old address could be used.
struct Transfer {
    HttpAnswer answer;
    std::size_t maxBody;
    std::size_t headerBytes = 0;
    // Set by a callback that refuses data. libcurl then reports only a general write error, so
    // this flag is what tells Perform the real reason.
    bool tooLarge = false;
    // Borrowed from the connection's shared pointer; Progress reads through it without a null
    // check, so a flag must be given.
    const std::atomic<bool>* cancelled;
};

// Returning fewer bytes than were offered makes libcurl stop the transfer. A body of exactly
// maxBody bytes is accepted; the piece that would pass it is not stored at all.
std::size_t CollectBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    if (transfer.answer.body.size() + bytes > transfer.maxBody) {
        transfer.tooLarge = true;
        return 0;
    }
    transfer.answer.body.append(data, bytes);
    return bytes;
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

// `name` must be lowercase, as only the line's letters are folded. The length check comes first so
// that the colon's index is valid: "Retry-After: 5" has its colon at index 11, the length of
// "retry-after".
bool NameIs(std::string_view line, std::string_view name) {
    if (line.size() <= name.size() || line[name.size()] != ':') return false;
    for (std::size_t i = 0; i < name.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(line[i])) != name[i]) return false;
    return true;
}

std::size_t CollectHeader(char* data, std::size_t size, std::size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    transfer.headerBytes += bytes;
    if (transfer.headerBytes > kMaxHeaderBytes) {
        transfer.tooLarge = true;
        return 0;
    }
    const std::string_view line(data, bytes);
    // A new status line starts a new answer's headers (after a 100 Continue).
    if (line.starts_with("HTTP/")) {
        transfer.answer.contentType.clear();
        transfer.answer.retryAfterSeconds = -1;
    } else if (NameIs(line, "content-type")) {
        // Skips 12 letters and the colon; trimming takes off the blank after it and the line's
        // closing CR LF.
        transfer.answer.contentType = Trimmed(line.substr(13));
    } else if (NameIs(line, "retry-after")) {
        const std::string_view value = Trimmed(line.substr(12));
        long seconds = 0;
        // The whole value must be a number: "120" gives 120, while a date, "1.5" or a number too
        // big for a long leaves the field at -1.
        const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), seconds);
        if (error == std::errc() && end == value.data() + value.size() && seconds >= 0)
            transfer.answer.retryAfterSeconds = seconds;
    }
    return bytes;
}

// A non-zero return makes libcurl end the transfer with CURLE_ABORTED_BY_CALLBACK, which FailureOf
// maps to Cancelled. It is also called while no data moves, so a stalled transfer can be
// cancelled.
int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Transfer*>(user)->cancelled->load() ? 1 : 0;
}

HttpAnswer::Failure FailureOf(CURLcode code) {
    switch (code) {
        case CURLE_COULDNT_CONNECT:
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
            return HttpAnswer::Failure::CannotConnect;
        case CURLE_OPERATION_TIMEDOUT:
            return HttpAnswer::Failure::TimedOut;
        case CURLE_ABORTED_BY_CALLBACK:
            return HttpAnswer::Failure::Cancelled;
        case CURLE_FILESIZE_EXCEEDED:
            return HttpAnswer::Failure::TooLarge;
        default:
            return HttpAnswer::Failure::Other;
    }
}

}  // namespace

struct HttpConnection::Side {
    CURL* curl = nullptr;
    HttpAnswer Perform(const HttpRequest& request, const std::string& base, const HttpLimits& limits,
                       const std::atomic<bool>* cancelled);
};

HttpConnection::HttpConnection(std::string base, HttpLimits limits,
                               std::shared_ptr<const std::atomic<bool>> cancelled)
    : base_(std::move(base)), limits_(limits), cancelled_(std::move(cancelled)) {
    while (!base_.empty() && base_.back() == '/') base_.pop_back();
    static std::once_flag curlReady;
    // libcurl's global set-up has to come before the first handle and run once, even when several
    // threads make connections. A handle that cannot be made stays null, and Perform answers that
    // with a failure.
    std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    side_ = std::make_unique<Side>();
    side_->curl = curl_easy_init();
}

HttpConnection::~HttpConnection() {
    if (side_->curl != nullptr) curl_easy_cleanup(side_->curl);
}

void HttpConnection::Send(const HttpRequest& request, Answered answered) {
    answered(side_->Perform(request, base_, limits_, cancelled_.get()));
}

HttpAnswer HttpConnection::Side::Perform(const HttpRequest& request, const std::string& base,
                                         const HttpLimits& limits, const std::atomic<bool>* cancelled) {
    if (curl == nullptr) return HttpAnswer::Failed(HttpAnswer::Failure::Other, "no HTTP client");
    CURL* c = curl;
    // The same handle keeps its connection alive; each request sets every option it relies on.
    curl_easy_reset(c);
    Transfer transfer{{}, limits.maxAnswerBytes, 0, false, cancelled};
    const std::string url = base + request.path;
    // libcurl keeps the list's address and does not copy it, so the list must live until the
    // transfer has ended.
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers(nullptr, &curl_slist_free_all);
    for (const std::string& header : request.headers)
        headers.reset(curl_slist_append(headers.release(), header.c_str()));
    if (!request.body.empty())
        headers.reset(curl_slist_append(headers.release(), "Content-Type: application/json"));
    headers.reset(curl_slist_append(headers.release(), "Accept: application/json"));
    // No "Expect: 100-continue" pause before a large body.
    headers.reset(curl_slist_append(headers.release(), "Expect:"));

    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect is not followed; its 3xx status comes back as the answer.
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
    // Keeps libcurl from using signals for its time-outs, which would not suit a process with
    // several threads.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, limits.connectTimeoutMs);
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, limits.totalTimeoutMs);
    // Refuses an answer whose announced length is over the limit before its body is read;
    // CollectBody counts what really arrives, for answers that announce none.
    curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxAnswerBytes));
    curl_easy_setopt(c, CURLOPT_ACCEPT_ENCODING, nullptr);
    curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    if (request.method == "GET") {
        curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
    } else {
        // Switches the handle to sending a body, while CUSTOMREQUEST still supplies the method
        // word, so PUT and DELETE pass here too. The bytes are not copied: `request` must stay
        // unchanged until the transfer ends.
        curl_easy_setopt(c, CURLOPT_POSTFIELDS, request.body.c_str());
        curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    }
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &CollectBody);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, &CollectHeader);
    curl_easy_setopt(c, CURLOPT_HEADERDATA, &transfer);
    // Without this libcurl would not call Progress, and cancelling would have no effect.
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &Progress);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &transfer);

    const CURLcode result = curl_easy_perform(c);
    HttpAnswer answer = std::move(transfer.answer);
    // Checked before the general failure, because a refusal by a callback would otherwise be
    // reported as Other. The part already collected is dropped.
    if (transfer.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
        return HttpAnswer::Failed(
            HttpAnswer::Failure::TooLarge,
            "the server's answer is larger than " + std::to_string(limits.maxAnswerBytes) + " bytes");
    }
    if (result != CURLE_OK) return HttpAnswer::Failed(FailureOf(result), curl_easy_strerror(result));
    // An HTTP error such as 404 also gets here: its failure is None, and the caller has to look at
    // the status.
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &answer.status);
    return answer;
}

}  // namespace services
