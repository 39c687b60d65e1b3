/*
 * Applies the rate limits and caches device rows in Redis, with keys built from a common prefix.
 * Take and Record each send a script, which Redis runs as one step, so processes cannot interleave
 * between reading a state and writing it back. RefusedFor merely reads the lock time that Record's
 * script stored. Devices are read from Redis first and from the database on a miss, and Changed
 * overwrites the cached copy.
 */
#include "server/redis/redis_limits.h"

#include <charconv>
#include <cmath>

namespace server {
namespace {

// KEYS[1] the bucket; ARGV burst, tokens per second, now in ms. Returns 0 or whole seconds to wait.
// A clock behind the last update adds nothing, so processes with clocks apart never refill twice.
constexpr std::string_view kTakeScript = R"lua(
local burst, rate, now = tonumber(ARGV[1]), tonumber(ARGV[2]), tonumber(ARGV[3])
local held = redis.call('HMGET', KEYS[1], 't', 'u')
local tokens = tonumber(held[1]) or burst
local updated = tonumber(held[2]) or now
tokens = math.min(burst, tokens + math.max(0, now - updated) / 1000 * rate)
local wait = 0
if tokens >= 1 then
  tokens = tokens - 1
else
  wait = math.max(1, math.ceil((1 - tokens) / rate))
end
redis.call('HSET', KEYS[1], 't', string.format('%.17g', tokens), 'u', math.max(now, updated))
redis.call('PEXPIRE', KEYS[1], math.ceil(burst / rate * 1000) + 60000)
return wait
)lua";

// KEYS[1] the counter; ARGV limit, window ms, lock ms, now in ms.
constexpr std::string_view kRecordScript = R"lua(
local limit, window, lock, now = tonumber(ARGV[1]), tonumber(ARGV[2]), tonumber(ARGV[3]), tonumber(ARGV[4])
local held = redis.call('HMGET', KEYS[1], 'c', 's', 'l')
local count, start, locked = tonumber(held[1]) or 0, tonumber(held[2]) or 0, tonumber(held[3]) or 0
if start + window <= now then
  count, start = 0, now
end
count = count + 1
if count >= limit then
  count, start, locked = 0, now, now + lock
end
redis.call('HSET', KEYS[1], 'c', count, 's', start, 'l', locked)
redis.call('PEXPIRE', KEYS[1], window + lock)
return count
)lua";

// Writes the shortest text that reads back as the same double. std::to_string would cut 20.0 /
// 3600 to 0.005556 and so change the rate.
std::string Number(double value) {
    char text[64];
    const auto [end, error] = std::to_chars(text, text + sizeof text, value);
    return std::string(text, end);
}

// A script's number arrives as Integer, a stored hash field as Text. Nil, or text that does not
// begin with a number, gives the fallback.
std::int64_t WholeOr(const RedisValue& value, std::int64_t fallback) {
    if (value.kind == RedisValue::Kind::Integer) return value.integer;
    std::int64_t number = fallback;
    if (value.kind == RedisValue::Kind::Text)
        std::from_chars(value.text.data(), value.text.data() + value.text.size(), number);
    return number;
}

// "PLAYER GENERATION", or "-" for a device the database does not hold.
std::string DeviceText(const std::optional<DeviceRecord>& device) {
    return device ? device->playerId + " " + std::to_string(device->generation) : "-";
}

// Reverses DeviceText: "p7 3" gives player p7 at generation 3, while "-" has no blank and gives no
// device. A generation with anything after it counts as no device too.
std::optional<DeviceRecord> ParseDevice(const std::string& text) {
    const std::size_t blank = text.find(' ');
    if (blank == std::string::npos) return std::nullopt;
    DeviceRecord device{text.substr(0, blank), 0};
    const auto [end, error] =
        std::from_chars(text.data() + blank + 1, text.data() + text.size(), device.generation);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return device;
}

}  // namespace

int RedisLimits::Take(const BucketRule& rule, const std::string& key, std::int64_t nowMs) {
    // The script lets a bucket expire a minute after it would be full again: 3 tokens at 1/20 a
    // second take 60 s, so it is kept 120 s. Losing it then changes nothing, as a missing bucket
    // starts full.
    const RedisValue wait =
        redis_.Run({"EVAL", std::string(kTakeScript), "1", prefix_ + "bucket:" + rule.name + "|" + key,
                    Number(rule.burst), Number(rule.perSecond), std::to_string(nowMs)});
    return static_cast<int>(WholeOr(wait, 1));
}

int RedisLimits::RefusedFor(const FailureRule& rule, const std::string& key, std::int64_t nowMs) {
    const RedisValue locked = redis_.Run({"HGET", prefix_ + "failures:" + rule.name + "|" + key, "l"});
    // A key without failures has no field `l`, which reads as 0 and so as not refused.
    const std::int64_t until = WholeOr(locked, 0);
    return until > nowMs ? WholeSecondsUntil(nowMs, until) : 0;
}

void RedisLimits::Record(const FailureRule& rule, const std::string& key, std::int64_t nowMs) {
    // Each failure renews the counter's expiry to window plus lock, so it outlasts both. The count
    // that the script returns is not needed.
    redis_.Run({"EVAL", std::string(kRecordScript), "1", prefix_ + "failures:" + rule.name + "|" + key,
                std::to_string(rule.limit), std::to_string(rule.windowMs), std::to_string(rule.lockMs),
                std::to_string(nowMs)});
}

// The time goes unused because Redis expires the entries itself.
std::optional<DeviceRecord> RedisDevices::Find(const std::string& deviceId, std::int64_t) {
    const std::string key = prefix_ + "device:" + deviceId;
    const RedisValue held = redis_.Run({"GET", key});
    // "-" is text as well, so a device known to be missing is answered from here without asking
    // the database.
    if (held.kind == RedisValue::Kind::Text) return ParseDevice(held.text);
    auto device = ReadDevice(storage_, deviceId);
    // NX: a change committed meanwhile has written the newer row, which this older read must not hide.
    redis_.Run({"SET", key, DeviceText(device), "PX", std::to_string(kDeviceCacheMs), "NX"});
    return device;
}

void RedisDevices::Changed(const std::string& deviceId) {
    // Without NX, unlike in Find, as this write has to replace what is cached. Call it after the
    // change is committed, since it reads the row anew.
    redis_.Run({"SET", prefix_ + "device:" + deviceId, DeviceText(ReadDevice(storage_, deviceId)), "PX",
                std::to_string(kDeviceCacheMs)});
}

}  // namespace server
