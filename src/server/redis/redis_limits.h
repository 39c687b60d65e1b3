// The rate limits and the devices' generations in Redis, so that every server process on one database
// applies one limit and sees a revocation at once.
#pragma once

#include <string>

#include "server/device_directory.h"
#include "server/rate_limits.h"
#include "server/redis/redis_client.h"

namespace server {

class RedisLimits final : public LimitStore {
  public:
    // Keys start with `prefix`.
    RedisLimits(RedisClient& redis, std::string prefix) : redis_(redis), prefix_(std::move(prefix)) {}
    int Take(const BucketRule& rule, const std::string& key, std::int64_t nowMs) override;
    int RefusedFor(const FailureRule& rule, const std::string& key, std::int64_t nowMs) override;
    void Record(const FailureRule& rule, const std::string& key, std::int64_t nowMs) override;

  private:
    RedisClient& redis_;
    std::string prefix_;
};

// Redis holds each device for a minute, filled from the database; a change writes the committed row
// over whatever another process may have filled in meanwhile.
class RedisDevices final : public DeviceDirectory {
  public:
    RedisDevices(RedisClient& redis, Storage& storage, std::string prefix)
        : redis_(redis), storage_(storage), prefix_(std::move(prefix)) {}
    std::optional<DeviceRecord> Find(const std::string& deviceId, std::int64_t nowMs) override;
    void Changed(const std::string& deviceId) override;

  private:
    RedisClient& redis_;
    Storage& storage_;
    std::string prefix_;
};

}  // namespace server
