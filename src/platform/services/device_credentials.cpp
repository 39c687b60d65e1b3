/*
 * Reads the device's id and secret from a small JSON file, or makes and writes a pair when there
 * is no text to read. Whatever is read must pass IsDeviceId and IsDeviceSecret, the same forms
 * NewDeviceId and RandomBase64Url produce. Text that fails ends in an exception before the
 * creating half is reached, so existing credentials are not overwritten.
 */
#include "platform/services/device_credentials.h"

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "platform/files/atomic_file.h"
#include "platform/services/random_text.h"
#include "platform/services/service_files.h"

namespace services {
namespace {

constexpr std::size_t kSecretBytes = 32;
constexpr std::size_t kMaxFileBytes = 4096;

std::string NewDeviceId() {
    std::vector<std::uint8_t> bytes = SystemRandomBytes(16);
    // Only the high bits are forced, the rest stay random: 0xAB becomes 0x4B here, and 0xFF
    // becomes 0xBF in byte 8. IsDeviceId looks for these digits at text positions 14 and 19.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
    static constexpr char kHex[] = "0123456789abcdef";
    std::string id;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) id += '-';
        id += kHex[bytes[i] >> 4];
        id += kHex[bytes[i] & 15];
    }
    return id;
}

bool IsBase64UrlDigit(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

}  // namespace

bool IsDeviceId(const std::string& text) {
    if (text.size() != 36) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return text[14] == '4' && (text[19] == '8' || text[19] == '9' || text[19] == 'a' || text[19] == 'b');
}

bool IsDeviceSecret(const std::string& text) {
    // 43 digits hold 258 bits: the last digit's two spare bits are zero.
    if (text.size() != 43) return false;
    for (const char c : text)
        if (!IsBase64UrlDigit(c)) return false;
    // The digits whose value is a multiple of four, such as A (0), E (4) and 8 (60); another last
    // digit would set bits beyond the 32 bytes.
    static constexpr std::string_view kLastDigits = "AEIMQUYcgkosw048";
    return kLastDigits.find(text.back()) != std::string_view::npos;
}

DeviceCredentials LoadOrCreateDeviceCredentials(const std::string& path) {
    if (const std::optional<std::string> text =
            atomic_file::ReadText(path, kMaxFileBytes, atomic_file::Links::Refuse)) {
        nlohmann::json file;
        try {
            file = ParseBoundedJson(*text, 2);
        } catch (const std::runtime_error& e) {
            throw std::runtime_error("the device file " + path + " is damaged (" + e.what() + ")");
        }
        // Stays empty unless the object has exactly the two string members; empty strings then
        // fail the length checks, so one throw covers wrong shape and wrong content.
        DeviceCredentials found;
        if (file.is_object() && file.size() == 2 && file.contains("device_id") && file.contains("secret") &&
            file["device_id"].is_string() && file["secret"].is_string())
            found = {file["device_id"].get<std::string>(), file["secret"].get<std::string>()};
        if (!IsDeviceId(found.deviceId) || !IsDeviceSecret(found.secret))
            throw std::runtime_error("the device file " + path +
                                     " is damaged (it needs a device_id and a secret, nothing else)");
        return found;
    }
    DeviceCredentials made{NewDeviceId(), RandomBase64Url(kSecretBytes)};
    // With an error code the call does not throw, for instance for a bare file name, whose parent
    // path is empty; the write is tried either way.
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    atomic_file::Replace(path,
                         nlohmann::json{{"device_id", made.deviceId}, {"secret", made.secret}}.dump() + "\n",
                         {.mode = 0600});
    return made;
}

}  // namespace services
