// Which web pages may call the server from a browser: only the origins the operator lists, none by
// default. A listed page gets its preflight answered and may read every answer.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <boost/beast/http.hpp>

#include "server/http_message.h"

namespace server {

using RequestHead = boost::beast::http::request_header<>;

class CrossOrigin {
  public:
    // Each origin as a browser sends it ("https://play.example.org", "http://127.0.0.1:8080").
    explicit CrossOrigin(std::vector<std::string> allowed) : allowed_(std::move(allowed)) {}

    // The request's Origin when it is listed; empty for none or one that is not.
    std::string AllowedOrigin(const RequestHead& head) const;
    // The answer to a listed page's preflight for a route and method the server has; none otherwise,
    // and the request is answered as any other.
    std::optional<Response> Preflight(const RequestHead& head, const std::string& origin) const;
    // Lets the listed page read `response`.
    void Allow(Response& response, const std::string& origin) const;

  private:
    std::vector<std::string> allowed_;
};

// `text` when it is an origin as a browser sends it; throws std::invalid_argument saying why not.
std::string CheckedOrigin(const std::string& text);

}  // namespace server
