/*
 * Finds the route for a method and the segments of a path by going through one constant table from
 * top to bottom. MatchRoute asks Fits about each pattern; the first rule that fits with the right
 * method wins, and the methods of rules that fit only by path are gathered for the 405 answer.
 */
#include "server/routes.h"

#include <array>

#include "server/problem.h"

namespace server {
namespace {

struct RouteRule {
    RouteId id;
    std::string_view method;
    std::string_view pattern;  // "*" stands for one segment, the route's parameter
    std::size_t bodyLimit;
};

// No two rules share both method and path, so the order matters only for the list of allowed
// methods. The WriteSave limit of 1,572,864 bytes leaves room for JSON around a 1 MiB save, which
// is 1,398,104 characters in base64.
constexpr std::array kRules{
    RouteRule{RouteId::Health, "GET", "/v1/health", kMaxSmallBody},
    RouteRule{RouteId::CreateAccount, "POST", "/v1/accounts", kMaxSmallBody},
    RouteRule{RouteId::SignIn, "POST", "/v1/sessions", kMaxSmallBody},
    RouteRule{RouteId::SignOut, "DELETE", "/v1/sessions/current", kMaxSmallBody},
    RouteRule{RouteId::DeleteAccount, "DELETE", "/v1/me", kMaxSmallBody},
    RouteRule{RouteId::NewLinkCode, "POST", "/v1/me/link-codes", kMaxSmallBody},
    RouteRule{RouteId::Link, "POST", "/v1/links", kMaxSmallBody},
    RouteRule{RouteId::ReportScore, "POST", "/v1/leaderboards/*/scores", kMaxSmallBody},
    RouteRule{RouteId::ReadLeaderboard, "GET", "/v1/leaderboards/*", kMaxSmallBody},
    RouteRule{RouteId::ReadSave, "GET", "/v1/me/saves/*", kMaxSmallBody},
    RouteRule{RouteId::WriteSave, "PUT", "/v1/me/saves/*", kMaxSaveBody},
    RouteRule{RouteId::ReadSaveSet, "GET", "/v1/me/save-set", kMaxSmallBody},
    RouteRule{RouteId::WriteSaveSet, "PUT", "/v1/me/save-set", kMaxSaveSetBody},
    RouteRule{RouteId::Metrics, "GET", "/v1/metrics", kMaxSmallBody},
};

// Whether the segments fit the pattern; fills `param` with the segment under "*".
bool Fits(std::string_view pattern, const std::vector<std::string>& segments, std::string& param) {
    std::size_t index = 0;
    pattern.remove_prefix(1);
    while (!pattern.empty()) {
        const std::size_t slash = pattern.find('/');
        const std::string_view part = pattern.substr(0, slash);
        if (index >= segments.size()) return false;
        if (part == "*") {
            param = segments[index];
        } else if (part != segments[index]) {
            return false;
        }
        ++index;
        pattern = slash == std::string_view::npos ? std::string_view{} : pattern.substr(slash + 1);
    }
    // Segments left over mean no fit, so /v1/health/x is not /v1/health.
    return index == segments.size();
}

}  // namespace

RouteMatch MatchRoute(std::string_view method, const std::vector<std::string>& segments) {
    std::string allowed;
    for (const RouteRule& rule : kRules) {
        // Fresh for each rule, because Fits may fill it and still fail on a later segment.
        std::string param;
        if (!Fits(rule.pattern, segments, param)) continue;
        if (rule.method == method)
            return RouteMatch{rule.id, std::string(rule.pattern), param, rule.bodyLimit};
        // A POST to /v1/me/saves/a ends with "GET, PUT" here, and a path that fits no rule leaves
        // it empty, which means 404.
        allowed += (allowed.empty() ? "" : ", ") + std::string(rule.method);
    }
    if (allowed.empty()) throw Problem(404, "route.not_found", "no such route");
    Problem problem(405, "route.not_found", "this route takes " + allowed);
    problem.allow = allowed;
    throw problem;
}

}  // namespace server
