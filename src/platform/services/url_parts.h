// A web address split into the parts the game checks, by the platform's own parser (libcurl
// natively, the browser's URL on the web), so the checks see the host the transfer will reach.
#pragma once

#include <optional>
#include <string>

namespace services {

struct UrlParts {
    std::string scheme;  // lowercase, without ':'
    std::string user;
    std::string host;  // an IPv6 address in brackets
    std::string query;
    std::string fragment;
};

// None when `url` is not a web address at all.
std::optional<UrlParts> SplitUrl(const std::string& url);

}  // namespace services
