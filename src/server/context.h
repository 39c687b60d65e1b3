// What every handler shares: storage, the token signer, the rate limits and the server's settings.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/http_message.h"
#include "server/shared_state.h"
#include "server/storage.h"
#include "server/tokens.h"

namespace server {

struct Settings {
    std::vector<std::string> leaderboards{"top_wave"};
    std::int64_t tokenLifetimeMs = 3600 * 1000;
    std::int64_t linkCodeLifetimeMs = 600 * 1000;
    // Suspect scores: the fastest honest climb, floors per real minute (auto play at double speed
    // reaches floor 12 in its first real minute, and climbs slower after).
    double honestFloorsPerMinute = 12.0;
    std::int64_t scoreBurst = 30;
};

// Stamps in microseconds of the server's clock, strictly increasing within the process, so that of two
// equal scores the one that reached the writer first ranks first.
class ArrivalStamps {
  public:
    std::int64_t Next();

  private:
    std::atomic<std::int64_t> last_{0};
};

struct Context {
    Context(Storage& storage, TokenSigner signer, Settings settings, std::unique_ptr<SharedState> shared)
        : storage(storage),
          signer(std::move(signer)),
          settings(std::move(settings)),
          shared(std::move(shared)),
          limits(this->shared->Limits()),
          devices(this->shared->Devices()),
          ranks(this->shared->Ranks()) {}

    Storage& storage;
    TokenSigner signer;
    Settings settings;
    std::unique_ptr<SharedState> shared;
    LimitStore& limits;
    DeviceDirectory& devices;
    RankIndex& ranks;
    ArrivalStamps arrivals;
};

struct Caller {
    std::string playerId;
    std::string deviceId;
};

// The caller of a token route; throws Problem 401 (auth.missing, auth.invalid_token, auth.token_expired).
Caller Authenticate(Context& context, const Request& request);
// Takes a token of the bucket or throws Problem 429.
void Limit(Context& context, const BucketRule& rule, const std::string& key, std::int64_t nowMs);
// {player_id, display_name, token, expires_in}
nlohmann::json SessionAnswer(Context& context, const std::string& playerId, const std::string& displayName,
                             const std::string& deviceId, std::int64_t generation, std::int64_t nowMs);

}  // namespace server
