// Which account a device belongs to and its revocation generation, which every token is checked
// against. Per process with a short cache, or in Redis when several processes must see a revocation.
#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

#include "server/storage.h"

namespace server {

struct DeviceRecord {
    std::string playerId;
    std::int64_t generation = 0;
};

// The device as the database holds it; nothing when it is not there.
std::optional<DeviceRecord> ReadDevice(Storage& storage, const std::string& deviceId);

class DeviceDirectory {
  public:
    virtual ~DeviceDirectory() = default;
    // At most a minute behind the database.
    virtual std::optional<DeviceRecord> Find(const std::string& deviceId, std::int64_t nowMs) = 0;
    // Called after a committed write changed the device, so that later finds see the change.
    virtual void Changed(const std::string& deviceId) = 0;
};

// One process's cache of the database.
class CachedDevices final : public DeviceDirectory {
  public:
    explicit CachedDevices(Storage& storage) : storage_(storage) {}
    std::optional<DeviceRecord> Find(const std::string& deviceId, std::int64_t nowMs) override;
    void Changed(const std::string& deviceId) override;

  private:
    struct Cached {
        std::optional<DeviceRecord> device;
        std::int64_t fetchedMs;
    };
    Storage& storage_;
    std::mutex mutex_;
    std::unordered_map<std::string, Cached> cache_;
};

inline constexpr std::int64_t kDeviceCacheMs = std::int64_t{60} * 1000;

}  // namespace server
