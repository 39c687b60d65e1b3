/*
 * Checks the text of an origin and adds the headers that let a listed page use the server from a
 * browser. AllowedOrigin reduces a request to its listed origin or an empty string, and that
 * string steers the rest: Preflight and Allow both do nothing when it is empty. Preflight calls
 * Allow itself, so its answer needs no second call.
 */
#include "server/cross_origin.h"

#include <algorithm>
#include <stdexcept>

#include "server/problem.h"
#include "server/request_reader.h"
#include "server/routes.h"

namespace server {
namespace http = boost::beast::http;

namespace {

// The headers the game's requests carry besides the simple ones.
constexpr const char* kRequestHeaders = "Authorization, Content-Type, If-Match, Idempotency-Key";
// What a page needs to read besides the body: when to try again, and the id to quote in a report.
constexpr const char* kExposedHeaders = "Retry-After, X-Request-Id";
constexpr const char* kPreflightSeconds = "600";

bool HostCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '-';
}

}  // namespace

std::string CheckedOrigin(const std::string& text) {
    // Builds the exception without throwing it, so each check below throws with its own reason.
    const auto bad = [&](const std::string& why) {
        return std::invalid_argument("--allow-origin " + text + ": " + why);
    };
    if (text == "*") throw bad("name each page's origin; any page at all would be unsafe");
    const std::size_t schemeEnd = text.find("://");
    if (schemeEnd == std::string::npos) throw bad("an origin is SCHEME://HOST[:PORT]");
    const std::string scheme = text.substr(0, schemeEnd);
    if (scheme != "http" && scheme != "https") throw bad("the scheme must be http or https, in lowercase");
    std::string_view rest(text);
    rest.remove_prefix(schemeEnd + 3);
    std::size_t hostEnd = 0;
    if (!rest.empty() && rest.front() == '[') {
        hostEnd = rest.find(']');
        if (hostEnd == std::string_view::npos) throw bad("an IPv6 host ends with ]");
        ++hostEnd;
    } else {
        while (hostEnd < rest.size() && HostCharacter(rest[hostEnd])) ++hostEnd;
    }
    // A length of 2 with a leading bracket is "[]", an empty IPv6 host; a two-letter name still
    // passes.
    if (hostEnd == 0 || (hostEnd == 2 && rest.front() == '['))
        throw bad("no host; an origin is SCHEME://HOST[:PORT]");
    rest.remove_prefix(hostEnd);
    if (!rest.empty() && rest.front() == ':') {
        rest.remove_prefix(1);
        if (rest.empty() || rest.size() > 5 ||
            !std::all_of(rest.begin(), rest.end(), [](char c) { return c >= '0' && c <= '9'; }))
            throw bad("the port must be a number");
        rest = {};
    }
    // A trailing slash ends up here, and so does a capital inside the host, since the host scan
    // stops at it.
    if (!rest.empty())
        throw bad("write the origin as a browser sends it: lowercase, with no path and no slash at the end");
    return text;
}

std::string CrossOrigin::AllowedOrigin(const RequestHead& head) const {
    const auto origin = head.find(http::field::origin);
    if (origin == head.end()) return {};
    const std::string value(origin->value());
    // The comparison is exact, byte for byte, which is why the listed origins must be spelled as
    // browsers send them.
    return std::find(allowed_.begin(), allowed_.end(), value) != allowed_.end() ? value : std::string{};
}

std::optional<Response> CrossOrigin::Preflight(const RequestHead& head, const std::string& origin) const {
    if (origin.empty() || head.method() != http::verb::options) return std::nullopt;
    const auto wanted = head.find(http::field::access_control_request_method);
    if (wanted == head.end()) return std::nullopt;
    Request target;
    try {
        ParseTarget(head.target(), target);
        // Called only for its exception: a path or method without a route throws Problem, and the
        // request is then handled as an ordinary one.
        MatchRoute(wanted->value(), target.segments);
    } catch (const Problem&) {
        return std::nullopt;
    }
    Response response;
    response.status = 204;
    response.headers.emplace_back("Access-Control-Allow-Methods", std::string(wanted->value()));
    response.headers.emplace_back("Access-Control-Allow-Headers", kRequestHeaders);
    response.headers.emplace_back("Access-Control-Max-Age", kPreflightSeconds);
    Allow(response, origin);
    return response;
}

void CrossOrigin::Allow(Response& response, const std::string& origin) const {
    if (origin.empty()) return;
    response.headers.emplace_back("Access-Control-Allow-Origin", origin);
    response.headers.emplace_back("Access-Control-Expose-Headers", kExposedHeaders);
    // The answer differs by origin, so a cache must not hand one page's copy to another.
    response.headers.emplace_back("Vary", "Origin");
}

}  // namespace server
