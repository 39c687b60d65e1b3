// Unguessable text from the system's random source, for secrets and request keys.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace services {

// Throws std::runtime_error when the system gives no random bytes.
std::vector<std::uint8_t> SystemRandomBytes(std::size_t count);
// `count` random bytes as base64url without padding.
std::string RandomBase64Url(std::size_t count);

}  // namespace services
