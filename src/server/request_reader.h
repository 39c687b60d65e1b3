// What the connection checks on a request's head before it reads the body, and how a parsed
// message becomes a Request. Kept apart from the sockets so that it can be fuzzed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <boost/beast/http.hpp>

#include "server/http_message.h"
#include "server/problem.h"
#include "server/routes.h"

namespace server {

inline constexpr std::size_t kMaxHeaderBytes = 8 * 1024;
inline constexpr std::size_t kMaxTargetBytes = 2 * 1024;

using RequestParser = boost::beast::http::request_parser<boost::beast::http::string_body>;

// A parser with the header limit; the body limit is set once the route is known.
void PrepareParser(RequestParser& parser);

struct HeadVerdict {
    RouteMatch route;
    std::optional<Problem> problem;  // answer this and close
};

// The target's length (414), its form, the route (404, 405), compressed bodies (415) and the declared
// length against the route's limit (413).
HeadVerdict CheckHead(const RequestParser& parser);

// Splits the target into path, segments and query; throws Problem 400 for a malformed one.
void ParseTarget(std::string_view target, Request& into);

Request ToRequest(const boost::beast::http::request<boost::beast::http::string_body>& message,
                  const std::string& peer, bool peerIsLoopback, std::int64_t nowMs);

}  // namespace server
