/*
 * Cleans player names and finds the name to sign in with. SanitizedPlayerName walks the raw bytes
 * with DecodeOne and keeps the valid UTF-8 characters that IsControl does not match, while
 * PlayerName prefers the name left by SetPlayerName and otherwise asks OsUserName. That given name
 * is one string for the whole process, read and written without a lock.
 */
#include "platform/services/player_name.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

namespace services {
namespace {

// Length of the UTF-8 sequence starting at `at` and its code point; 0 when it is not valid UTF-8.
std::size_t DecodeOne(std::string_view text, std::size_t at, char32_t& code) {
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    // Read without a bounds check, so the caller must keep `at` below text.size().
    const std::uint8_t lead = byte(at);
    std::size_t length = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
        code = lead;
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, minimum = 0x80, code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, minimum = 0x800, code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, minimum = 0x10000, code = lead & 0x07;
    } else {
        return 0;
    }
    if (at + length > text.size()) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return 0;
        code = (code << 6) | (byte(at + i) & 0x3F);
    }
    // Refuses overlong forms, surrogates and values above Unicode's range: the bytes C0 80 decode
    // to 0, below the two-byte minimum of 0x80, so the answer is 0.
    if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return length;
}

bool IsControl(char32_t code) {
    return code < 0x20 || (code >= 0x7F && code <= 0x9F) || code == 0x2028 || code == 0x2029;
}

std::string& GivenName() {
    static std::string name;
    return name;
}

}  // namespace

std::string SanitizedPlayerName(std::string_view raw) {
    std::string out;
    std::size_t chars = 0;
    for (std::size_t at = 0; at < raw.size() && chars < kMaxPlayerNameChars;) {
        char32_t code = 0;
        const std::size_t length = DecodeOne(raw, at, code);
        if (length == 0) {
            // Skips one byte only, so a valid character right after a broken one is still found.
            ++at;
            continue;
        }
        if (!IsControl(code)) {
            out.append(raw.substr(at, length));
            // Counts kept characters, not bytes: 64 of them may take up to 256 bytes.
            ++chars;
        }
        at += length;
    }
    return out;
}

std::string OsUserName() {
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when the system names no limit, hence the fixed size instead.
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
        found->pw_name != nullptr && *found->pw_name != '\0')
        return found->pw_name;
    const char* user = std::getenv("USER");
    return user != nullptr ? user : "";
}

std::string PlayerName() {
    return GivenName().empty() ? OsUserName() : GivenName();
}

void SetPlayerName(std::string name) {
    GivenName() = std::move(name);
}

}  // namespace services
