/*
 * Decides with libcurl's URL parser whether an address may serve as the games server. One parsed
 * handle feeds the checks in turn, and the first that fails gives the refusal text. An empty
 * result means the address is accepted: https with any host, plain http only with a loopback one.
 */
#include "platform/services/service_url.h"

#include <curl/curl.h>

#include <arpa/inet.h>

#include <memory>

namespace services {
namespace {

// An absent part and a failed read both give "", so callers test for emptiness alone. libcurl
// allocates the text, so it is copied and then released with curl_free.
std::string Part(CURLU* url, CURLUPart part) {
    char* value = nullptr;
    if (curl_url_get(url, part, &value, 0) != CURLUE_OK || value == nullptr) return "";
    std::string text = value;
    curl_free(value);
    return text;
}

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
    const std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> parsed(curl_url(), &curl_url_cleanup);
    // With no flags set libcurl guesses no scheme, so "example.com" alone is refused here.
    if (!parsed || curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK)
        return "not a web address";
    const std::string scheme = Part(parsed.get(), CURLUPART_SCHEME);
    if (!Part(parsed.get(), CURLUPART_USER).empty() || !Part(parsed.get(), CURLUPART_QUERY).empty() ||
        !Part(parsed.get(), CURLUPART_FRAGMENT).empty())
        return "the address must name only a server and a path";
    if (scheme == "https") return "";
    if (scheme != "http") return "the address must start with https:// (or http:// on this machine)";
    if (!IsLoopbackHost(Part(parsed.get(), CURLUPART_HOST)))
        return "plain http:// is only for a server on this machine; use https:// for another host";
    return "";
}

}  // namespace services
