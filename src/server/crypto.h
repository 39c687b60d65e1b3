// Random bytes, hashes, MACs and the two base64 forms of the protocol, all from libsodium.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace server {

using Bytes = std::vector<std::uint8_t>;
using Digest = std::array<std::uint8_t, 32>;

// Must run once before any other call here; throws if libsodium cannot start.
void StartCrypto();

Bytes RandomBytes(std::size_t count);
std::uint32_t RandomBelow(std::uint32_t bound);
Digest Sha256(std::string_view data);
Digest HmacSha256(const Bytes& key, std::string_view data);
bool SameBytes(const std::uint8_t* a, const std::uint8_t* b, std::size_t size);  // constant time
std::string Hex(const std::uint8_t* data, std::size_t size);

// base64url without padding: tokens and device secrets.
std::string EncodeBase64Url(const std::uint8_t* data, std::size_t size);
std::optional<Bytes> DecodeBase64Url(std::string_view text, std::size_t maxBytes);
// Standard base64 with padding: saved game data. Strict: no blanks, nothing after the padding.
std::string EncodeBase64(const Bytes& data);
std::optional<Bytes> DecodeBase64(std::string_view text, std::size_t maxBytes);

}  // namespace server
