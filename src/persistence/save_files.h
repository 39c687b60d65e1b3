// The names of the twelve save files, each relative to the data folder.
#pragma once

#include <array>
#include <string_view>

#include "platform/files/atomic_file.h"

namespace save_files {

// The leading slash lets a name be appended directly to a folder path without a trailing one;
// std::filesystem's / operator would drop the folder, since such a name counts as absolute on
// Linux. A changed name no longer finds files saved under the old one.
inline constexpr std::string_view kSetting = "/PSx5Gtseb8JuLq8M.icfg";
inline constexpr std::string_view kBattleInfo = "/BIv3RhyK7Mce6p.icfg";
inline constexpr std::string_view kGame = "/GI1ceRfg8s4JmA.icfg";
inline constexpr std::string_view kGame2 = "/GI2c6nkNweZ5xE.icfg";
inline constexpr std::string_view kAd = "/AIR5xU9qSdt2Bu9N.icfg";
inline constexpr std::string_view kNemoCreate = "/NCf4Jlo8aEx1Gy.icfg";
inline constexpr std::string_view kWaitNemo = "/WNr7milS3zwRc7t.icfg";
inline constexpr std::string_view kNemo = "/GUe2aya4nSiDr5C.icfg";
inline constexpr std::string_view kQuest = "/QCz4c2KfC8Nm.icfg";
inline constexpr std::string_view kItem = "/ICz3kGdrF6Ka3Ws.icfg";
inline constexpr std::string_view kReinForce = "/RF4xvRsO9bgYv.icfg";
inline constexpr std::string_view kNemoLevelUp = "/NLV7xdE5Bgd1E.icfg";

// The array's size follows from this list, so a new name must be added here too.
inline constexpr std::array kAll{kSetting,  kBattleInfo, kGame,  kGame2, kAd,        kNemoCreate,
                                 kWaitNemo, kNemo,       kQuest, kItem,  kReinForce, kNemoLevelUp};

// How the saves are read: through a link at a save's name, as they always were.
inline constexpr atomic_file::Links kLinks = atomic_file::Links::Follow;

}  // namespace save_files
