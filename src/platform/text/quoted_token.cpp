#include "platform/text/quoted_token.h"

#include <cstdint>
#include <cstdio>

namespace text {
namespace {

// Length of the UTF-8 sequence starting at `at`, or 0 when it is not a well-formed one.
std::size_t SequenceLength(std::string_view s, std::size_t at) {
    const auto lead = static_cast<unsigned char>(s[at]);
    std::size_t length = 0;
    std::uint32_t point = 0;
    if (lead < 0x80) return 1;
    // 0xC0 and 0xC1 could only begin overlong forms, and leads above 0xF4 only code points past
    // U+10FFFF.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        point = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        point = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        point = lead & 0x07u;
    } else {
        return 0;
    }
    // The token ends inside the sequence; checking here keeps the loop below within bounds.
    if (at + length > s.size()) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(s[at + i]);
        if ((next & 0xC0u) != 0x80u) return 0;
        point = (point << 6) | (next & 0x3Fu);
    }
    // Overlong means coded in more bytes than needed: E0 82 A9 yields U+00A9, which fits in two.
    const bool overlong = (length == 3 && point < 0x800) || (length == 4 && point < 0x10000);
    const bool surrogate = point >= 0xD800 && point <= 0xDFFF;
    if (overlong || surrogate || point > 0x10FFFF) return 0;
    // C1 controls (U+0080 to U+009F) steer terminals as the C0 ones do.
    if (point <= 0x9F) return 0;
    return length;
}

void AppendEscaped(std::string& out, unsigned char byte) {
    switch (byte) {
        case '\n':
            out += "\\n";
            return;
        case '\r':
            out += "\\r";
            return;
        case '\t':
            out += "\\t";
            return;
        case '"':
            out += "\\\"";
            return;
        case '\\':
            out += "\\\\";
            return;
        default:
            break;
    }
    // Backslash, 'x', two hex digits and the terminating null.
    char hex[5];
    std::snprintf(hex, sizeof hex, "\\x%02X", byte);
    out += hex;
}

// Appends `token` with what could steer a terminal or split a line escaped; `quoting` escapes quotes
// and backslashes too. Returns where it stopped, after at most maxCharacters characters.
std::size_t AppendSafe(std::string& out, std::string_view token, bool quoting, std::size_t maxCharacters) {
    std::size_t at = 0;
    for (std::size_t characters = 0; at < token.size() && characters < maxCharacters; ++characters) {
        const auto byte = static_cast<unsigned char>(token[at]);
        const std::size_t length = SequenceLength(token, at);
        const bool quoteMark = quoting && (byte == '"' || byte == '\\');
        if (length == 1 && byte >= 0x20 && byte != 0x7F && !quoteMark) {
            out += static_cast<char>(byte);
        } else if (length > 1) {
            out += token.substr(at, length);
        } else {
            AppendEscaped(out, byte);
            at += 1;
            continue;
        }
        at += length;
    }
    return at;
}

}  // namespace

std::string QuotedToken(std::string_view token) {
    std::string out = "\"";
    const std::size_t at = AppendSafe(out, token, true, kMaxQuotedCharacters);
    out += '"';
    if (at < token.size()) out += "...";
    return out;
}

std::string EscapedControls(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    AppendSafe(out, text, false, text.size());
    return out;
}

}  // namespace text
