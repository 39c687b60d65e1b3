/*
 * Splits an address with libcurl's URL parser, reading the parts one by one from a single parsed
 * handle that is freed on every return.
 */
#include <curl/curl.h>

#include <memory>

#include "platform/services/url_parts.h"

namespace services {
namespace {

// Gives "" for a part the address lacks. The text belongs to libcurl until curl_free, hence the
// copy first.
std::string Part(CURLU* url, CURLUPart part) {
    char* value = nullptr;
    if (curl_url_get(url, part, &value, 0) != CURLUE_OK || value == nullptr) return "";
    std::string text = value;
    curl_free(value);
    return text;
}

}  // namespace

std::optional<UrlParts> SplitUrl(const std::string& url) {
    const std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> parsed(curl_url(), &curl_url_cleanup);
    // A handle that could not be allocated is reported like an address that does not parse.
    if (!parsed || curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK)
        return std::nullopt;
    return UrlParts{Part(parsed.get(), CURLUPART_SCHEME), Part(parsed.get(), CURLUPART_USER),
                    Part(parsed.get(), CURLUPART_HOST), Part(parsed.get(), CURLUPART_QUERY),
                    Part(parsed.get(), CURLUPART_FRAGMENT)};
}

}  // namespace services
