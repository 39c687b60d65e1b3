/*
 * Looks devices up in the database and keeps each result, including "not there", in a
 * mutex-guarded map until it ages out or Changed drops it.
 */
#include "server/device_directory.h"

namespace server {

std::optional<DeviceRecord> ReadDevice(Storage& storage, const std::string& deviceId) {
    std::optional<DeviceRecord> device;
    storage.Read([&](Sql& sql) {
        const auto rows =
            sql.Query("SELECT player_id, generation FROM devices WHERE device_id = $1", {deviceId});
        if (!rows.empty()) device = DeviceRecord{TextAt(rows[0], 0), IntAt(rows[0], 1)};
    });
    return device;
}

std::optional<DeviceRecord> CachedDevices::Find(const std::string& deviceId, std::int64_t nowMs) {
    {
        const std::lock_guard lock(mutex_);
        const auto found = cache_.find(deviceId);
        // A record fetched at 1000 is served up to 60999 and read again from 61000.
        if (found != cache_.end() && found->second.fetchedMs + kDeviceCacheMs > nowMs)
            return found->second.device;
    }
    // Read without the lock, so a slow query does not hold up finds of other devices.
    auto device = ReadDevice(storage_, deviceId);
    const std::lock_guard lock(mutex_);
    // Bounds the memory; the cost is only reading devices again.
    if (cache_.size() > 100000) cache_.clear();
    cache_[deviceId] = Cached{device, nowMs};
    return device;
}

void CachedDevices::Changed(const std::string& deviceId) {
    const std::lock_guard lock(mutex_);
    cache_.erase(deviceId);
}

}  // namespace server
