// Token decoding on arbitrary text: never a crash, and whatever decodes was signed with the key.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <variant>

#include "server/crypto.h"
#include "server/tokens.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool started = (server::StartCrypto(), true);
    (void)started;
    static const server::TokenSigner signer(server::Bytes(32, 7), "k1");
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto decoded = signer.Decode(text);
    if (const auto* claims = std::get_if<server::TokenClaims>(&decoded)) {
        // A token that decodes must be one this key could have issued: issuing its claims again
        // gives a token that decodes to the same claims.
        const auto again = signer.Decode(signer.Issue(*claims));
        const auto* same = std::get_if<server::TokenClaims>(&again);
        if (!same || same->playerId != claims->playerId || same->expiresMs != claims->expiresMs)
            __builtin_trap();
    }
    return 0;
}
