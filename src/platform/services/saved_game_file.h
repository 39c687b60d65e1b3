// One saved game, or one set of them, as a file of the service folder: metadata and data.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/services/games_service.h"

namespace services {

inline constexpr std::size_t kMaxSavedGameDataBytes = std::size_t{3} * 1024 * 1024;
inline constexpr std::size_t kMaxSavedGameFileBytes = kMaxSavedGameDataBytes / 3 * 4 + std::size_t{64} * 1024;
inline constexpr std::size_t kMaxDescriptionBytes = 1024;
inline constexpr std::size_t kMaxSetSnapshots = 16;
inline constexpr std::size_t kMaxSetDataBytes = std::size_t{4} * 1024 * 1024;
inline constexpr std::size_t kMaxSetFileBytes =
    kMaxSetDataBytes / 3 * 4 + kMaxSetSnapshots * (kMaxDescriptionBytes * 6 + 256) + 1024;

struct SavedGameRecord {
    std::string name;
    std::string description;
    std::int64_t playedTimeMillis = 0;
    std::int64_t revision = 0;  // grows by one at every commit
    std::vector<std::uint8_t> data;
};

// Throws std::runtime_error naming what is wrong; the file must be the saved game `name`.
SavedGameRecord ParseSavedGame(const std::string& text, const std::string& name);
std::string SavedGameText(const SavedGameRecord& record);

// Throws std::runtime_error naming what is wrong; the caller checks the set's limits.
SavedGameSet ParseSavedGameSet(const std::string& text);
std::string SavedGameSetText(const SavedGameSet& set);

}  // namespace services
