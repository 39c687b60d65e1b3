/*
 * Checks a request's head before its body is read, and turns a parsed message into a Request.
 * PrepareParser sets the parser up, then CheckHead judges the finished head and returns a verdict
 * holding either the matched route or the problem to answer. ToRequest runs later, on the complete
 * message. Both go through ParseTarget, so a target is split the same way for the check and for
 * the handler.
 */
#include "server/request_reader.h"

#include <boost/beast/core/string.hpp>

namespace server {
namespace http = boost::beast::http;

// Beast gives a request parser a 1 MiB body limit by default and would refuse a longer declared
// length while still parsing the head, though the save-set route takes up to 4 MiB.
void PrepareParser(RequestParser& parser) {
    parser.header_limit(kMaxHeaderBytes);
    // The route decides the body limit; until the head is read the declared length is judged there.
    parser.body_limit(boost::none);
}

// Splits without decoding percent escapes. "/v1/me?a=1&b" gives the path "/v1/me", the segments
// "v1" and "me", and the query a="1", b="". Since empty segments are refused, "/", "/v1//me" and
// "/v1/me/" all throw.
void ParseTarget(std::string_view target, Request& into) {
    if (target.empty() || target.front() != '/') throw BadValue("the target must be a path");
    const std::size_t mark = target.find('?');
    const std::string_view path = target.substr(0, mark);
    into.path = std::string(path);
    into.segments.clear();
    std::string_view rest = path.substr(1);
    while (true) {
        const std::size_t slash = rest.find('/');
        const std::string_view segment = rest.substr(0, slash);
        if (segment.empty()) throw BadValue("empty path segment");
        into.segments.emplace_back(segment);
        if (slash == std::string_view::npos) break;
        rest = rest.substr(slash + 1);
    }
    into.query.clear();
    if (mark == std::string_view::npos) return;
    std::string_view query = target.substr(mark + 1);
    while (!query.empty()) {
        const std::size_t amp = query.find('&');
        const std::string_view pair = query.substr(0, amp);
        const std::size_t equals = pair.find('=');
        const std::string key(pair.substr(0, equals));
        const std::string value(equals == std::string_view::npos ? std::string_view{}
                                                                 : pair.substr(equals + 1));
        // A repeated key is refused rather than letting one value win. "a=1&&b=2" fails on its
        // empty key, while one trailing "&" passes because the loop ends on the empty rest.
        if (key.empty() || !into.query.emplace(key, value).second) throw BadValue("bad query");
        if (amp == std::string_view::npos) break;
        query = query.substr(amp + 1);
    }
}

HeadVerdict CheckHead(const RequestParser& parser) {
    HeadVerdict verdict;
    const auto& head = parser.get();
    try {
        const std::string_view target = head.target();
        if (target.size() > kMaxTargetBytes)
            throw Problem(414, "request.uri_too_long", "the target is over 2 KiB");
        // Only the segments are needed here; ToRequest parses the target again for the real
        // Request.
        Request scratch;
        ParseTarget(target, scratch);
        verdict.route = MatchRoute(head.method_string(), scratch.segments);
        const auto encoding = head.find(http::field::content_encoding);
        if (encoding != head.end() && !boost::beast::iequals(encoding->value(), "identity"))
            throw Problem(415, "media.unsupported", "compressed bodies are not taken");
        // Comes after MatchRoute because the limit belongs to the route. A chunked body declares
        // no length, so it passes this comparison.
        const auto length = parser.content_length();
        if (length && *length > verdict.route.bodyLimit)
            throw Problem(413, "body.too_large",
                          "the body is over " + std::to_string(verdict.route.bodyLimit) + " bytes");
    } catch (const Problem& problem) {
        // A failure before the route matched leaves verdict.route at its defaults; after a 415 or
        // 413 it holds the matched route.
        verdict.problem = problem;
    }
    return verdict;
}

Request ToRequest(const http::request<http::string_body>& message, const std::string& peer,
                  bool peerIsLoopback, std::int64_t nowMs) {
    Request request;
    request.method = std::string(message.method_string());
    ParseTarget(message.target(), request);
    // A missing header becomes an empty string, the same as a header sent empty.
    auto header = [&](http::field field) {
        const auto found = message.find(field);
        return found == message.end() ? std::string{} : std::string(found->value());
    };
    request.authorization = header(http::field::authorization);
    request.ifMatch = header(http::field::if_match);
    const auto key = message.find("Idempotency-Key");
    if (key != message.end()) request.idempotencyKey = std::string(key->value());
    request.body = message.body();
    request.peer = peer;
    request.peerIsLoopback = peerIsLoopback;
    request.nowMs = nowMs;
    return request;
}

}  // namespace server
