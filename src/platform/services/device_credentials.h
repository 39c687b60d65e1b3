// This device's identity on a games server: an id and a secret made on first use and kept in the
// data folder, readable by its owner only. Two data folders are two devices.
#pragma once

#include <string>

namespace services {

struct DeviceCredentials {
    std::string deviceId;  // UUIDv4, lowercase
    std::string secret;    // 32 random bytes, base64url without padding
};

// The credentials kept in `path`, made and written (atomically, mode 0600) when the file is missing.
// Throws std::runtime_error naming the file when it cannot be read or written, or is damaged: a
// damaged file is never replaced, since a new identity would cut the device off its account.
DeviceCredentials LoadOrCreateDeviceCredentials(const std::string& path);

bool IsDeviceId(const std::string& text);
bool IsDeviceSecret(const std::string& text);

}  // namespace services
