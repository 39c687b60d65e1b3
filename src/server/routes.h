// The routes of the protocol, matched on the method and the path before any body is read.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace server {

enum class RouteId {
    Health,
    CreateAccount,
    SignIn,
    SignOut,
    DeleteAccount,
    NewLinkCode,
    Link,
    ReportScore,
    ReadLeaderboard,
    ReadSave,
    WriteSave,
    ReadSaveSet,
    WriteSaveSet,
    Metrics,
};

inline constexpr std::size_t kMaxSmallBody = 16 * 1024;
inline constexpr std::size_t kMaxSaveBody = 1536 * 1024;
inline constexpr std::size_t kMaxSaveSetBody = 4 * 1024 * 1024;

struct RouteMatch {
    RouteId id = RouteId::Health;
    std::string name;   // the route's pattern, for logs and metrics
    std::string param;  // the {id} or {name} of the path
    std::size_t bodyLimit = kMaxSmallBody;
};

// Throws Problem 404 for an unknown path and 405 for a known path with another method.
RouteMatch MatchRoute(std::string_view method, const std::vector<std::string>& segments);

}  // namespace server
