/*
 * Keeps rate limits in two in-memory maps, each behind its own mutex, so buckets and failure
 * counters do not wait for each other. Record writes the lock time that RefusedFor later reads,
 * while Take works alone. The caller supplies the clock, and a map is swept for stale entries once
 * it has outgrown kPruneAbove.
 */
#include "server/rate_limits.h"

#include <algorithm>
#include <cmath>

namespace server {
namespace {

constexpr std::size_t kPruneAbove = 200000;

std::string FailureKey(const FailureRule& rule, const std::string& key) {
    return std::string(rule.name) + "|" + key;
}

}  // namespace

int WholeSecondsUntil(std::int64_t fromMs, std::int64_t untilMs) {
    // Rounds up, so that nobody is told to come back early: 1001 ms gives 2000 / 1000 = 2, and 0
    // ms still gives 1.
    return static_cast<int>(std::max<std::int64_t>(1, (untilMs - fromMs + 999) / 1000));
}

int LocalLimits::Take(const BucketRule& rule, const std::string& key, std::int64_t nowMs) {
    const std::lock_guard lock(bucketsMutex_);
    if (buckets_.size() > kPruneAbove) {
        // Full buckets hold nothing worth keeping.
        std::erase_if(buckets_,
                      [&](const auto& entry) { return entry.second.updatedMs + 3600 * 1000 < nowMs; });
    }
    // A key already present keeps its bucket; the full one offered here serves a new key.
    auto [found, added] = buckets_.try_emplace(std::string(rule.name) + "|" + key, Bucket{rule.burst, nowMs});
    Bucket& bucket = found->second;
    const double elapsed = static_cast<double>(std::max<std::int64_t>(0, nowMs - bucket.updatedMs)) / 1000.0;
    bucket.tokens = std::min(rule.burst, bucket.tokens + elapsed * rule.perSecond);
    bucket.updatedMs = nowMs;
    if (bucket.tokens >= 1.0) {
        bucket.tokens -= 1.0;
        return 0;
    }
    // With 0.25 tokens left at 0.5 a second, 0.75 / 0.5 = 1.5 rounds up to 2 seconds.
    return std::max(1, static_cast<int>(std::ceil((1.0 - bucket.tokens) / rule.perSecond)));
}

int LocalLimits::RefusedFor(const FailureRule& rule, const std::string& key, std::int64_t nowMs) {
    const std::lock_guard lock(failuresMutex_);
    const auto found = failures_.find(FailureKey(rule, key));
    if (found == failures_.end()) return 0;
    const Failures& entry = found->second;
    return entry.lockedUntilMs > nowMs ? WholeSecondsUntil(nowMs, entry.lockedUntilMs) : 0;
}

void LocalLimits::Record(const FailureRule& rule, const std::string& key, std::int64_t nowMs) {
    const std::lock_guard lock(failuresMutex_);
    if (failures_.size() > kPruneAbove) {
        std::erase_if(failures_, [&](const auto& item) {
            return item.second.windowStartMs + rule.windowMs < nowMs && item.second.lockedUntilMs < nowMs;
        });
    }
    Failures& entry = failures_[FailureKey(rule, key)];
    // A new entry has its window start at 0, so the first failure opens a window now. A lock still
    // running is carried over.
    if (entry.windowStartMs + rule.windowMs <= nowMs) entry = Failures{0, nowMs, entry.lockedUntilMs};
    // With a limit of 5, the fifth failure sets the lock and starts the count again from 0.
    if (++entry.count >= rule.limit) entry = Failures{0, nowMs, nowMs + rule.lockMs};
}

}  // namespace server
