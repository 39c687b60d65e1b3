// The load test's accounts: made straight in the database, many thousands a second, with
// credentials that follow from the account's number, so that a generator process needs nothing
// but that number to sign a player in.
#pragma once

#include <cstdint>
#include <string>

namespace server {
class Storage;
}

namespace load {

struct Credentials {
    std::string playerId;
    std::string deviceId;  // a UUIDv4
    std::string secret;    // 32 bytes, base64url
    std::string displayName;
    std::int64_t score;  // the seeded best floor
};

Credentials AccountCredentials(int account);

// Migrates `storage` and adds `accounts` accounts, one device and one leaderboard row each. Refuses a
// database that already holds accounts: guessable credentials belong in a load test's database only.
void SeedAccounts(server::Storage& storage, int accounts, const std::string& leaderboard);

}  // namespace load
