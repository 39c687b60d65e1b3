// Session tokens: v1.BASE64URL(payload).BASE64URL(HMAC-SHA-256), one fixed algorithm.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "server/crypto.h"

namespace server {

inline constexpr std::size_t kMaxTokenBytes = 1024;

struct TokenClaims {
    std::string playerId;
    std::string deviceId;
    std::int64_t generation = 0;  // the device's revocation generation when issued
    std::int64_t expiresMs = 0;
    std::string keyId;
};

enum class TokenError { Malformed, BadMac, UnknownKey };

class TokenSigner {
  public:
    TokenSigner(Bytes key, std::string keyId) : key_(std::move(key)), keyId_(std::move(keyId)) {}

    std::string Issue(TokenClaims claims) const;
    // Checks the form, the MAC and the key id; the expiry and generation are the caller's to judge.
    std::variant<TokenClaims, TokenError> Decode(std::string_view token) const;

  private:
    Bytes key_;
    std::string keyId_;
};

}  // namespace server
