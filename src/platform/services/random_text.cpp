/*
 * Draws bytes from the system's random source and spells them as base64url digits.
 */
#include "platform/services/random_text.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace services {

std::vector<std::uint8_t> SystemRandomBytes(std::size_t count) {
    std::vector<std::uint8_t> bytes(count);
    // getentropy hands out at most 256 bytes a call, and exists in the browser's libc as well.
    constexpr std::size_t kMostACall = 256;
    for (std::size_t done = 0; done < count;) {
        const std::size_t asked = std::min(kMostACall, count - done);
        if (::getentropy(bytes.data() + done, asked) != 0)
            throw std::runtime_error(std::string("no random bytes from the system: ") + std::strerror(errno));
        done += asked;
    }
    return bytes;
}

std::string RandomBase64Url(std::size_t count) {
    static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::string text;
    std::uint32_t bits = 0;
    int held = 0;
    for (const std::uint8_t byte : SystemRandomBytes(count)) {
        // Bits pushed out at the top have been written already, since at most 4 wait unwritten
        // between two bytes.
        bits = (bits << 8) | byte;
        held += 8;
        while (held >= 6) {
            held -= 6;
            text += kDigits[(bits >> held) & 63];
        }
    }
    // Zero bits fill up the last digit: 16 bytes are 128 bits, which give 21 whole digits with 2
    // bits over, so 22 characters.
    if (held > 0) text += kDigits[(bits << (6 - held)) & 63];
    return text;
}

}  // namespace services
