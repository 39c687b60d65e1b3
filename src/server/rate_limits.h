// The server's rate limits: token buckets, and counters of failures in a window. Per process, or in
// Redis when several processes must apply one limit.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

namespace server {

struct BucketRule {
    const char* name;  // for the 429's detail and the bucket's key
    double burst;      // tokens held when full
    double perSecond;  // tokens added back each second
};

// When a key gathers `limit` failures within `windowMs`, it stays refused for `lockMs` from then.
struct FailureRule {
    const char* name;  // for the 429's detail and the counter's key
    int limit;
    std::int64_t windowMs;
    std::int64_t lockMs;
};

// The limits of the protocol.
namespace limits {
inline constexpr BucketRule kSignInPerDevice{"sign-in", 10, 10.0 / 60};
inline constexpr BucketRule kSignInPerAddress{"sign-in", 30, 30.0 / 60};
inline constexpr BucketRule kAccountsPerAddress{"account creation", 20, 20.0 / 3600};
inline constexpr BucketRule kScoreReports{"score reports", 10, 1.0 / 6};
inline constexpr BucketRule kLeaderboardReads{"leaderboard reads", 20, 1.0 / 3};
inline constexpr BucketRule kSavePuts{"saved game writes", 40, 1.0};
inline constexpr BucketRule kSaveSetPuts{"save-set writes", 3, 1.0 / 20};
inline constexpr std::int64_t kTenMinutesMs = std::int64_t{600} * 1000;
inline constexpr FailureRule kFailedAuth{"failed sign-ins from this address", 20, kTenMinutesMs,
                                         kTenMinutesMs};
inline constexpr FailureRule kWrongLinkCodes{"wrong link codes", 5, kTenMinutesMs, kTenMinutesMs};
}  // namespace limits

class LimitStore {
  public:
    virtual ~LimitStore() = default;
    // Takes one token from the bucket of (rule, key): 0 when it had one, else whole seconds to wait.
    virtual int Take(const BucketRule& rule, const std::string& key, std::int64_t nowMs) = 0;
    // 0 when the key may go on, else whole seconds until it may.
    virtual int RefusedFor(const FailureRule& rule, const std::string& key, std::int64_t nowMs) = 0;
    virtual void Record(const FailureRule& rule, const std::string& key, std::int64_t nowMs) = 0;
};

// The limits of one process.
class LocalLimits final : public LimitStore {
  public:
    int Take(const BucketRule& rule, const std::string& key, std::int64_t nowMs) override;
    int RefusedFor(const FailureRule& rule, const std::string& key, std::int64_t nowMs) override;
    void Record(const FailureRule& rule, const std::string& key, std::int64_t nowMs) override;

  private:
    struct Bucket {
        double tokens;
        std::int64_t updatedMs;
    };
    struct Failures {
        int count = 0;
        std::int64_t windowStartMs = 0;
        std::int64_t lockedUntilMs = 0;
    };
    std::mutex bucketsMutex_;
    std::unordered_map<std::string, Bucket> buckets_;
    std::mutex failuresMutex_;
    std::unordered_map<std::string, Failures> failures_;
};

// Whole seconds from `fromMs` to `untilMs`, at least 1.
int WholeSecondsUntil(std::int64_t fromMs, std::int64_t untilMs);

}  // namespace server
