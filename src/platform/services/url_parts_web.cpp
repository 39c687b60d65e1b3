#include <emscripten.h>

#include <cstdlib>
#include <memory>
#include <sstream>

#include "platform/services/url_parts.h"

namespace services {
namespace {

// The parts one to a line, or nothing for an address the browser cannot parse. The text is the
// game's to free.
// clang-format off
EM_JS(char*, SplitWithUrl, (const char* text), {
    var url;
    try {
        url = new URL(UTF8ToString(text));
    } catch (error) {
        return 0;
    }
    var parts = [url.protocol.slice(0, -1), url.username, url.hostname, url.search.slice(1), url.hash.slice(1)];
    var joined = parts.join('\n');
    var bytes = lengthBytesUTF8(joined) + 1;
    var at = Module['_zibbet_url_buffer'](bytes);
    stringToUTF8(joined, at, bytes);
    return at;
});
// clang-format on

}  // namespace

std::optional<UrlParts> SplitUrl(const std::string& url) {
    const std::unique_ptr<char, decltype(&std::free)> text(SplitWithUrl(url.c_str()), &std::free);
    if (!text) return std::nullopt;
    std::istringstream lines(text.get());
    UrlParts parts;
    for (std::string* part : {&parts.scheme, &parts.user, &parts.host, &parts.query, &parts.fragment})
        std::getline(lines, *part);
    return parts;
}

}  // namespace services

extern "C" EMSCRIPTEN_KEEPALIVE void* zibbet_url_buffer(int bytes) {
    return std::malloc(static_cast<std::size_t>(bytes));
}
