// Link-code reading on arbitrary text: a code that reads back is 8 letters of the alphabet, and its
// shown form reads back to itself.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "server/link_code.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto code = server::ParseLinkCode(text);
    if (!code) return 0;
    if (code->size() != server::kLinkCodeLetters) __builtin_trap();
    for (const char c : *code)
        if (server::kLinkAlphabet.find(c) == std::string_view::npos) __builtin_trap();
    if (server::ParseLinkCode(server::ShowLinkCode(*code)) != code) __builtin_trap();
    return 0;
}
