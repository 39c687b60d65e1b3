/*
 * Decides whether an address may serve as the games server. SplitUrl breaks it up, then the checks
 * run in order, the first failure giving the refusal text. An https address passes with any host,
 * while plain http passes only when IsLoopbackHost accepts the host.
 */
#include "platform/services/service_url.h"

#include <arpa/inet.h>

#include "platform/services/url_parts.h"

namespace services {
namespace {

bool IsLoopbackHost(std::string host) {
    if (host == "localhost") return true;
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    in_addr v4{};
    if (::inet_pton(AF_INET, host.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    return ::inet_pton(AF_INET6, host.c_str(), &v6) == 1 && IN6_IS_ADDR_LOOPBACK(&v6);
}

}  // namespace

std::string ServiceUrlRefusal(const std::string& url) {
    const std::optional<UrlParts> parts = SplitUrl(url);
    if (!parts) return "not a web address";
    if (!parts->user.empty() || !parts->query.empty() || !parts->fragment.empty())
        return "the address must name only a server and a path";
    if (parts->scheme == "https") return "";
    if (parts->scheme != "http") return "the address must start with https:// (or http:// on this machine)";
    if (!IsLoopbackHost(parts->host))
        return "plain http:// is only for a server on this machine; use https:// for another host";
    return "";
}

}  // namespace services
