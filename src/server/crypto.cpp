/*
 * Wraps libsodium's random, hash, MAC and encoding calls in standard containers. Both base64 forms
 * share Encode and Decode and differ only in the variant passed, while the C functions'
 * terminating zeros are cut off before a string is returned.
 */
#include "server/crypto.h"

#include <stdexcept>

#include <sodium.h>

namespace server {
namespace {

std::string Encode(const std::uint8_t* data, std::size_t size, int variant) {
    // The library's length counts the terminating zero: 32 bytes in the unpadded form need 43
    // characters, so 44 are reserved.
    std::string text(sodium_base64_encoded_len(size, variant), '\0');
    sodium_bin2base64(text.data(), text.size(), data, size, variant);
    text.resize(text.size() - 1);  // the terminating zero
    return text;
}

std::optional<Bytes> Decode(std::string_view text, std::size_t maxBytes, int variant) {
    // A cheap bound that refuses oversized text before memory is reserved for it. With maxBytes
    // 32, 48 characters give 36, over 35, and are refused; 43 give 30 and go on. The exact check
    // follows the decoding.
    if (text.size() / 4 * 3 > maxBytes + 3) return std::nullopt;
    // The division drops up to three trailing characters, and the extra 3 bytes leave room for
    // what they decode to.
    Bytes bytes(text.size() / 4 * 3 + 3);
    std::size_t size = 0;
    const char* end = nullptr;
    if (sodium_base642bin(bytes.data(), bytes.size(), text.data(), text.size(), nullptr, &size, &end,
                          variant) != 0)
        return std::nullopt;
    // Given an end pointer, the library stops at the first foreign character and still reports
    // success, so success counts only when the whole text was consumed.
    if (end != text.data() + text.size() || size > maxBytes) return std::nullopt;
    bytes.resize(size);
    return bytes;
}

}  // namespace

void StartCrypto() {
    // A repeated call returns 1, which is not an error.
    if (sodium_init() < 0) throw std::runtime_error("libsodium cannot start");
}

Bytes RandomBytes(std::size_t count) {
    Bytes bytes(count);
    randombytes_buf(bytes.data(), bytes.size());
    return bytes;
}

std::uint32_t RandomBelow(std::uint32_t bound) {
    // Uniform over 0 to bound - 1, without the bias a plain remainder would bring.
    return randombytes_uniform(bound);
}

Digest Sha256(std::string_view data) {
    Digest digest{};
    crypto_hash_sha256(digest.data(), reinterpret_cast<const unsigned char*>(data.data()), data.size());
    return digest;
}

Digest HmacSha256(const Bytes& key, std::string_view data) {
    Digest mac{};
    crypto_auth_hmacsha256_state state;
    // The multi-part form takes the key's length, so keys need not be exactly 32 bytes.
    crypto_auth_hmacsha256_init(&state, key.data(), key.size());
    crypto_auth_hmacsha256_update(&state, reinterpret_cast<const unsigned char*>(data.data()), data.size());
    crypto_auth_hmacsha256_final(&state, mac.data());
    return mac;
}

bool SameBytes(const std::uint8_t* a, const std::uint8_t* b, std::size_t size) {
    // Both buffers must hold at least size bytes; compare lengths before calling.
    return sodium_memcmp(a, b, size) == 0;
}

std::string Hex(const std::uint8_t* data, std::size_t size) {
    std::string text(size * 2 + 1, '\0');
    sodium_bin2hex(text.data(), text.size(), data, size);
    text.pop_back();
    return text;
}

std::string EncodeBase64Url(const std::uint8_t* data, std::size_t size) {
    return Encode(data, size, sodium_base64_VARIANT_URLSAFE_NO_PADDING);
}

std::optional<Bytes> DecodeBase64Url(std::string_view text, std::size_t maxBytes) {
    return Decode(text, maxBytes, sodium_base64_VARIANT_URLSAFE_NO_PADDING);
}

std::string EncodeBase64(const Bytes& data) {
    return Encode(data.data(), data.size(), sodium_base64_VARIANT_ORIGINAL);
}

std::optional<Bytes> DecodeBase64(std::string_view text, std::size_t maxBytes) {
    return Decode(text, maxBytes, sodium_base64_VARIANT_ORIGINAL);
}

}  // namespace server
