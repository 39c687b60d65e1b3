/*
 * Tests caller-chosen texts byte by byte: the yes-or-no checks leave the text alone, DeviceSecret
 * also decodes it, and CleanDisplayName drops what it cannot keep before it measures the rest. No
 * state is shared, so the calls need no order.
 */
#include "server/names.h"

#include <algorithm>

#include "server/problem.h"

namespace server {
namespace {

bool IsAlnum(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}
bool IsLowerHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

}  // namespace

bool IsDeviceId(std::string_view text) {
    if (text.size() != 36) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The dashes split the 36 characters into groups of 8, 4, 4, 4 and 12.
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? text[i] != '-' : !IsLowerHex(text[i])) return false;
    }
    // Index 14 is the version digit; index 19 is the variant, whose top two bits must be 10, hence
    // 8, 9, a or b.
    const char variant = text[19];
    return text[14] == '4' && (variant == '8' || variant == '9' || variant == 'a' || variant == 'b');
}

std::optional<Bytes> DeviceSecret(std::string_view text) {
    // 43 letters of 6 bits make 258 bits: 32 bytes and 2 bits over.
    if (text.size() != 43) return std::nullopt;
    auto bytes = DecodeBase64Url(text, 32);
    if (!bytes || bytes->size() != 32) return std::nullopt;
    return bytes;
}

bool IsSaveName(std::string_view text) {
    // Emptiness is tested first, because front() on an empty view is undefined.
    if (text.empty() || text.size() > 100 || text.front() == '.') return false;
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return IsAlnum(c) || c == '.' || c == '_' || c == '-'; });
}

bool IsIdempotencyKey(std::string_view text) {
    if (text.empty() || text.size() > 64) return false;
    return std::all_of(text.begin(), text.end(), [](char c) { return IsAlnum(c) || c == '_' || c == '-'; });
}

std::string CleanDisplayName(std::string_view text) {
    // The JSON parser has checked the UTF-8 already; count code points by their lead bytes.
    std::string clean;
    std::size_t chars = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) continue;
        // Continuation bytes have the form 10xxxxxx: é is C3 A9, and only C3 raises the count.
        if ((byte & 0xC0) != 0x80) ++chars;
        clean += c;
    }
    if (chars > kMaxDisplayNameChars) throw BadValue("the display name is over 64 characters");
    return clean.empty() ? "Player" : clean;
}

}  // namespace server
