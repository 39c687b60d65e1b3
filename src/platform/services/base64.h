// Saved-game bytes are opaque to the service; its JSON files hold them as base64 text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace services {

std::string EncodeBase64(const std::vector<std::uint8_t>& bytes);
// Strict: padded, no blanks, no other characters; nullopt otherwise.
std::optional<std::vector<std::uint8_t>> DecodeBase64(std::string_view text);

}  // namespace services
