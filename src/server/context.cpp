/*
 * Turns a bearer token into a Caller, charges rate limits, builds session answers and hands out
 * arrival stamps, all on the stores held by Context. SessionAnswer signs a device's generation
 * into a token, and Authenticate later accepts that token only while the device's record still
 * carries the same generation and player. Refusals leave as exceptions.
 */
#include "server/context.h"

#include <algorithm>
#include <chrono>

#include "server/problem.h"

namespace server {
std::int64_t ArrivalStamps::Next() {
    const std::int64_t now = std::chrono::duration_cast<std::chrono::microseconds>(
                                 std::chrono::system_clock::now().time_since_epoch())
                                 .count();
    std::int64_t last = last_.load();
    std::int64_t next = 0;
    do {
        // A clock that stands still or steps back still yields a new stamp: with last 500 and now
        // 480 the result is 501. A failed exchange reloads last, so the maximum is taken afresh on
        // each try.
        next = std::max(now, last + 1);
    } while (!last_.compare_exchange_weak(last, next));
    return next;
}

Caller Authenticate(Context& context, const Request& request) {
    constexpr std::string_view kScheme = "Bearer ";
    const std::string_view header = request.authorization;
    if (header.size() <= kScheme.size() || header.substr(0, kScheme.size()) != kScheme)
        throw Problem(401, "auth.missing", "this route needs Authorization: Bearer TOKEN");
    const auto decoded = context.signer.Decode(header.substr(kScheme.size()));
    const auto* claims = std::get_if<TokenClaims>(&decoded);
    if (!claims) throw Problem(401, "auth.invalid_token", "the token does not verify");
    if (claims->expiresMs <= request.nowMs) throw Problem(401, "auth.token_expired", "the token has expired");
    const auto device = context.devices.Find(claims->deviceId, request.nowMs);
    // A changed generation or a missing device ends a token before its expiry time.
    if (!device || device->generation != claims->generation || device->playerId != claims->playerId)
        throw Problem(401, "auth.invalid_token", "the token was revoked");
    return Caller{claims->playerId, claims->deviceId};
}

void Limit(Context& context, const BucketRule& rule, const std::string& key, std::int64_t nowMs) {
    // A wait of zero means the request may go on.
    if (const int wait = context.limits.Take(rule, key, nowMs)) throw RateLimited(rule.name, wait);
}

nlohmann::json SessionAnswer(Context& context, const std::string& playerId, const std::string& displayName,
                             const std::string& deviceId, std::int64_t generation, std::int64_t nowMs) {
    const std::string token = context.signer.Issue(
        TokenClaims{playerId, deviceId, generation, nowMs + context.settings.tokenLifetimeMs, ""});
    // The lifetime is kept in milliseconds but answered in seconds: 3600000 becomes 3600.
    return {{"player_id", playerId},
            {"display_name", displayName},
            {"token", token},
            {"expires_in", context.settings.tokenLifetimeMs / 1000}};
}

}  // namespace server
