// Kept answers of writes, per player and Idempotency-Key, for a day.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "server/crypto.h"
#include "server/http_message.h"
#include "server/storage.h"

namespace server {

struct KeyedRequest {
    std::string playerId;
    std::string key;
    Digest hash;  // of method, path and body
};

// Throws Problem 400 when the request has no usable key.
KeyedRequest KeyOf(const Request& request, const std::string& playerId);

// Inside a write: the kept answer for this key, or nullopt for a new key. Throws Problem 422 when the
// key came with another request.
std::optional<Response> KeptAnswer(Sql& sql, const KeyedRequest& keyed, std::int64_t nowMs);
void KeepAnswer(Sql& sql, const KeyedRequest& keyed, const Response& answer, std::int64_t nowMs);

}  // namespace server
