/*
 * Issue packs the claims into JSON and signs the versioned text that carries it. Decode goes the
 * other way in a fixed order: size, prefix and shape first, then the MAC, and the payload is
 * parsed only once the MAC matches. The key id is compared last, so UnknownKey means a complete
 * payload that names another id.
 */
#include "server/tokens.h"

#include <nlohmann/json.hpp>

#include "server/json_body.h"

namespace server {
namespace {

constexpr std::string_view kPrefix = "v1.";

}  // namespace

std::string TokenSigner::Issue(TokenClaims claims) const {
    // The token carries the signer's own keyId_; claims.keyId is ignored.
    const nlohmann::json payload{{"pid", claims.playerId},
                                 {"did", claims.deviceId},
                                 {"gen", claims.generation},
                                 {"exp", claims.expiresMs},
                                 {"kid", keyId_}};
    const std::string text = payload.dump();
    std::string token = std::string(kPrefix) +
                        EncodeBase64Url(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    // The MAC covers the "v1." prefix as well, so a changed version no longer matches.
    const Digest mac = HmacSha256(key_, token);
    return token + "." + EncodeBase64Url(mac.data(), mac.size());
}

std::variant<TokenClaims, TokenError> TokenSigner::Decode(std::string_view token) const {
    if (token.size() > kMaxTokenBytes || token.substr(0, kPrefix.size()) != kPrefix)
        return TokenError::Malformed;
    const std::size_t dot = token.rfind('.');
    // "v1.abc" has its last dot at 2, inside the three-character prefix, so it has no MAC part.
    if (dot < kPrefix.size()) return TokenError::Malformed;
    const std::string_view signedPart = token.substr(0, dot);
    const auto mac = DecodeBase64Url(token.substr(dot + 1), 32);
    if (!mac || mac->size() != 32) return TokenError::Malformed;
    const Digest expected = HmacSha256(key_, signedPart);
    if (!SameBytes(mac->data(), expected.data(), expected.size())) return TokenError::BadMac;

    const auto payloadBytes = DecodeBase64Url(signedPart.substr(kPrefix.size()), kMaxTokenBytes);
    if (!payloadBytes) return TokenError::Malformed;
    const std::string_view text(reinterpret_cast<const char*>(payloadBytes->data()), payloadBytes->size());
    if (NestsDeeperThan(text, 1)) return TokenError::Malformed;
    // With exceptions off, bad JSON gives a discarded value, which the is_object test refuses.
    const nlohmann::json payload = nlohmann::json::parse(text, nullptr, false);
    // Exactly five members, and the five names are all required below, so an extra member fails.
    if (!payload.is_object() || payload.size() != 5) return TokenError::Malformed;
    const auto text_of = [&](const char* name) -> const std::string* {
        const auto found = payload.find(name);
        return found != payload.end() && found->is_string() ? &found->get_ref<const std::string&>() : nullptr;
    };
    const std::string* pid = text_of("pid");
    const std::string* did = text_of("did");
    const std::string* kid = text_of("kid");
    const auto gen = payload.contains("gen") ? WholeNumber(payload["gen"], 0, INT64_MAX) : std::nullopt;
    const auto exp = payload.contains("exp") ? WholeNumber(payload["exp"], 0, INT64_MAX) : std::nullopt;
    if (!pid || !did || !kid || !gen || !exp) return TokenError::Malformed;
    if (*kid != keyId_) return TokenError::UnknownKey;
    return TokenClaims{*pid, *did, *gen, *exp, *kid};
}

}  // namespace server
