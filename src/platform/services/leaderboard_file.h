// One leaderboard as a file of the service folder: every player's best score.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace services {

inline constexpr std::size_t kMaxLeaderboardBytes = std::size_t{2} * 1024 * 1024;
inline constexpr std::size_t kMaxLeaderboardEntries = 10000;

struct LeaderboardRow {
    std::string playerId;
    std::string playerName;
    std::int64_t score = 0;
};

// Throws std::runtime_error naming what is wrong: the file must be this leaderboard's, every row
// complete, ids unique and at most 64 characters, scores whole numbers from 0.
std::vector<LeaderboardRow> ParseLeaderboard(const std::string& text, const std::string& leaderboardId);
std::string LeaderboardText(const std::string& leaderboardId, const std::vector<LeaderboardRow>& rows);

}  // namespace services
