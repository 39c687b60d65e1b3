// The shapes of the texts that callers choose: device ids, secrets, names and keys.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "server/crypto.h"

namespace server {

inline constexpr std::size_t kMaxDisplayNameChars = 64;

bool IsDeviceId(std::string_view text);                    // a UUIDv4 in lowercase
std::optional<Bytes> DeviceSecret(std::string_view text);  // 32 bytes as 43 base64url letters
// 1 to 100 of A-Z a-z 0-9 . _ -, not starting with a dot: the game's safe entry names.
bool IsSaveName(std::string_view text);
bool IsIdempotencyKey(std::string_view text);  // 1 to 64 of A-Z a-z 0-9 _ -
// Control characters removed; throws Problem 400 over 64 characters; "Player" when nothing is left.
std::string CleanDisplayName(std::string_view text);

}  // namespace server
