#include <cstdlib>
#include <iostream>

#include "server/redis/redis_client.h"
#include "server/redis/redis_limits.h"
#include "server/redis/redis_ranks.h"
#include "server/shared_state.h"

namespace server {
namespace {

class InRedis final : public SharedState {
  public:
    InRedis(RedisAddress address, Storage& storage, const std::string& prefix)
        : redis_(std::move(address)),
          limits_(redis_, prefix),
          devices_(redis_, storage, prefix),
          ranks_(redis_, storage, prefix) {}
    LimitStore& Limits() override { return limits_; }
    DeviceDirectory& Devices() override { return devices_; }
    RankIndex& Ranks() override { return ranks_; }
    void Prepare(const std::vector<std::string>& leaderboards) override {
        try {
            for (const std::string& id : leaderboards) ranks_.Prepare(id);
        } catch (const RedisUnreachable& error) {
            // Requests are refused until it answers, and the index is rebuilt on first use.
            std::cerr << "zibbet-server: " << error.what() << "\n";
        }
    }
    void Check() override { redis_.Run({"PING"}); }

  private:
    RedisClient redis_;
    RedisLimits limits_;
    RedisDevices devices_;
    RedisRanks ranks_;
};

}  // namespace

std::unique_ptr<SharedState> RedisState(const std::string& address, Storage& storage,
                                        const std::string& installation) {
    RedisAddress parsed = ParseRedisAddress(address);
    // Kept out of the address, which the options file and the process list show to every user.
    if (const char* password = std::getenv("ZIBBET_REDIS_PASSWORD"); password && parsed.password.empty())
        parsed.password = password;
    // The braces make one hash slot of an installation's keys, as a cluster's scripts need.
    return std::make_unique<InRedis>(std::move(parsed), storage, "zibbet:{" + installation + "}:");
}

}  // namespace server
