// What the server's processes share: the rate limits, the devices' generations and the rank index.
// One process keeps them itself; several keep them in Redis, so that they apply one limit.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "server/device_directory.h"
#include "server/rank_index.h"
#include "server/rate_limits.h"
#include "server/storage.h"

namespace server {

// The shared store cannot be reached; the server answers 503 rather than apply a limit of its own.
struct SharedStateUnavailable : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class SharedState {
  public:
    virtual ~SharedState() = default;
    virtual LimitStore& Limits() = 0;
    virtual DeviceDirectory& Devices() = 0;
    virtual RankIndex& Ranks() = 0;
    // At start: whatever the leaderboards need before they answer quickly (a rebuilt index).
    virtual void Prepare(const std::vector<std::string>& leaderboards) { (void)leaderboards; }
    // Throws SharedStateUnavailable when the store cannot be reached.
    virtual void Check() {}
};

// Per process, ranks counted by the database.
std::unique_ptr<SharedState> LocalState(Storage& storage);
// In the Redis at `address` (redis://HOST:PORT[/DB]), under keys of `installation` only, so that
// several databases may share one Redis.
std::unique_ptr<SharedState> RedisState(const std::string& address, Storage& storage,
                                        const std::string& installation);

}  // namespace server
