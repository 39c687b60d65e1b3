/*
 * Makes, reads and formats link codes. NewLinkCode and ParseLinkCode both give the bare capital
 * letters, so their results can be compared directly; ShowLinkCode adds the dash for display.
 */
#include "server/link_code.h"

#include "server/crypto.h"

namespace server {

std::string NewLinkCode() {
    std::string code;
    for (std::size_t i = 0; i < kLinkCodeLetters; ++i)
        code += kLinkAlphabet[RandomBelow(static_cast<std::uint32_t>(kLinkAlphabet.size()))];
    return code;
}

std::optional<std::string> ParseLinkCode(std::string_view text) {
    constexpr std::size_t half = kLinkCodeLetters / 2;
    // Removing the dash leaves 8 characters, so the second call cannot come back here.
    if (text.size() == kLinkCodeLetters + 1 && text[half] == '-') {
        std::string joined(text.substr(0, half));
        joined += text.substr(half + 1);
        return ParseLinkCode(joined);
    }
    if (text.size() != kLinkCodeLetters) return std::nullopt;
    std::string letters;
    for (char c : text) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (kLinkAlphabet.find(c) == std::string_view::npos) return std::nullopt;
        letters += c;
    }
    return letters;
}

std::string ShowLinkCode(std::string_view letters) {
    // BCDFGHJK becomes BCDF-GHJK. With fewer than 4 letters the second substr throws.
    return std::string(letters.substr(0, kLinkCodeLetters / 2)) + "-" +
           std::string(letters.substr(kLinkCodeLetters / 2));
}

}  // namespace server
