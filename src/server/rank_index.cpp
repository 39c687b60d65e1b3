#include "server/rank_index.h"

#include <algorithm>
#include <limits>

namespace server {
namespace {

constexpr std::int64_t kMinuteBits = 22;
constexpr std::int64_t kLastMinute = (std::int64_t{1} << kMinuteBits) - 1;
constexpr std::int64_t kMinuteUs = std::int64_t{60} * 1000 * 1000;
// 2026-01-01T00:00:00Z; 2^22 minutes later is the end of 2033.
constexpr std::int64_t kEpochUs = 1767225600LL * 1000 * 1000;

std::int64_t MinuteOf(std::int64_t achievedUs) {
    if (achievedUs < kEpochUs) return 0;
    return std::min(kLastMinute, (achievedUs - kEpochUs) / kMinuteUs);
}

}  // namespace

// The visible rows are counted on a partial index that holds all the count reads; one condition of
// `suspect = 0 OR player_id = viewer` made both databases read every row of the leaderboard from the
// table. The viewer's own suspect row is one look-up by key.
std::int64_t CountAbove(Sql& sql, const ScoreRow& row, const std::string& viewer) {
    const auto rows = sql.Query(
        "SELECT (SELECT COUNT(*) FROM scores WHERE leaderboard_id = $1 AND suspect = 0 AND score > $2) + "
        "(SELECT COUNT(*) FROM scores WHERE leaderboard_id = $1 AND suspect = 0 AND score = $2 "
        "AND (achieved_us < $3 OR (achieved_us = $3 AND player_id < $4))) + "
        "(SELECT COUNT(*) FROM scores WHERE leaderboard_id = $1 AND player_id = $5 AND suspect <> 0 "
        "AND (score > $2 OR (score = $2 AND (achieved_us < $3 OR (achieved_us = $3 AND player_id < $4)))))",
        {row.leaderboardId, row.score, row.achievedUs, row.playerId, viewer});
    return IntAt(rows[0], 0);
}

std::int64_t CountTiedBefore(Sql& sql, const ScoreRow& row, const std::string& viewer, std::int64_t fromUs) {
    const auto rows = sql.Query(
        "SELECT (SELECT COUNT(*) FROM scores WHERE leaderboard_id = $1 AND suspect = 0 AND score = $2 "
        "AND achieved_us >= $3 AND (achieved_us < $4 OR (achieved_us = $4 AND player_id < $5))) + "
        "(SELECT COUNT(*) FROM scores WHERE leaderboard_id = $1 AND player_id = $6 AND suspect <> 0 "
        "AND score = $2 AND achieved_us >= $3 AND (achieved_us < $4 OR (achieved_us = $4 AND player_id < "
        "$5)))",
        {row.leaderboardId, row.score, fromUs, row.achievedUs, row.playerId, viewer});
    return IntAt(rows[0], 0);
}

std::int64_t DatabaseRanks::RankOf(Sql& sql, const ScoreRow& row, const std::string& viewer) {
    return CountAbove(sql, row, viewer) + 1;
}

std::int64_t IndexScore(std::int64_t score, std::int64_t achievedUs) {
    return (score << kMinuteBits) + (kLastMinute - MinuteOf(achievedUs));
}

std::int64_t IndexMinuteStartUs(std::int64_t achievedUs) {
    const std::int64_t minute = MinuteOf(achievedUs);
    return minute == 0 ? std::numeric_limits<std::int64_t>::min() : kEpochUs + minute * kMinuteUs;
}

}  // namespace server
