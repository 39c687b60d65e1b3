// The server's rate limits, per process: token buckets, and counters of failures in a window.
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

// The limits of the protocol.
namespace limits {
inline constexpr BucketRule kSignInPerDevice{"sign-in", 10, 10.0 / 60};
inline constexpr BucketRule kSignInPerAddress{"sign-in", 30, 30.0 / 60};
inline constexpr BucketRule kAccountsPerAddress{"account creation", 20, 20.0 / 3600};
inline constexpr BucketRule kScoreReports{"score reports", 10, 1.0 / 6};
inline constexpr BucketRule kLeaderboardReads{"leaderboard reads", 20, 1.0 / 3};
inline constexpr BucketRule kSavePuts{"saved game writes", 40, 1.0};
inline constexpr BucketRule kSaveSetPuts{"save-set writes", 3, 1.0 / 20};
}  // namespace limits

class TokenBuckets {
  public:
    // Takes one token from the bucket of (rule, key): 0 when it had one, else whole seconds to wait.
    int Take(const BucketRule& rule, const std::string& key, std::int64_t nowMs);

  private:
    struct Bucket {
        double tokens;
        std::int64_t updatedMs;
    };
    std::mutex mutex_;
    std::unordered_map<std::string, Bucket> buckets_;
};

// Counts events per key within a sliding window; when a key reaches `limit`, it stays refused for
// `lockMs` from that moment.
class FailureWindow {
  public:
    FailureWindow(int limit, std::int64_t windowMs, std::int64_t lockMs)
        : limit_(limit), windowMs_(windowMs), lockMs_(lockMs) {}

    // 0 when the key may go on, else whole seconds until it may.
    int RefusedFor(const std::string& key, std::int64_t nowMs);
    void Record(const std::string& key, std::int64_t nowMs);

  private:
    struct Entry {
        int count = 0;
        std::int64_t windowStartMs = 0;
        std::int64_t lockedUntilMs = 0;
    };
    int limit_;
    std::int64_t windowMs_;
    std::int64_t lockMs_;
    std::mutex mutex_;
    std::unordered_map<std::string, Entry> entries_;
};

}  // namespace server
