// Link codes: 8 letters of a 20-letter alphabet without vowels, shown as XXXX-XXXX.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace server {

inline constexpr std::string_view kLinkAlphabet = "BCDFGHJKLMNPQRSTVWXZ";
inline constexpr std::size_t kLinkCodeLetters = 8;

std::string NewLinkCode();  // the 8 letters, without the dash
// Case-blind, with or without the dash in the middle; the 8 letters, or nullopt when not a code.
std::optional<std::string> ParseLinkCode(std::string_view text);
std::string ShowLinkCode(std::string_view letters);

}  // namespace server
