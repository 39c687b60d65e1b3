// Ranks on a leaderboard: counted by the database, or kept in a Redis sorted set so that a rank does
// not cost a count over every row above it. Both give the same answers.
#pragma once

#include <cstdint>
#include <limits>
#include <string>

#include "server/storage.h"

namespace server {

// A player's best score on a leaderboard as the database holds it.
struct ScoreRow {
    std::string leaderboardId;
    std::string playerId;
    std::int64_t score = 0;
    std::int64_t achievedUs = 0;
    bool visible = true;  // suspect scores are seen by their owner only
};

class RankIndex {
  public:
    virtual ~RankIndex() = default;
    // The rank of `row` among the rows `viewer` may see, in `sql`'s view of the database.
    virtual std::int64_t RankOf(Sql& sql, const ScoreRow& row, const std::string& viewer) = 0;
    // Called after a committed write, with the row as stored: the index follows it.
    virtual void Store(const ScoreRow& row) = 0;
    virtual void Remove(const std::string& leaderboardId, const std::string& playerId) = 0;
};

// Counting in the database.
class DatabaseRanks final : public RankIndex {
  public:
    std::int64_t RankOf(Sql& sql, const ScoreRow& row, const std::string& viewer) override;
    void Store(const ScoreRow&) override {}
    void Remove(const std::string&, const std::string&) override {}
};

// The rows `viewer` may see that rank above `row`: score down, the earlier first, then the id.
std::int64_t CountAbove(Sql& sql, const ScoreRow& row, const std::string& viewer);

// The sorted set's score: score x 2^22 + (2^22 - 1 - whole minutes since the index's epoch), so a
// higher score ranks first and of equal scores the earlier minute. Exact in a double: below 2^53.
std::int64_t IndexScore(std::int64_t score, std::int64_t achievedUs);

// The first achieved time that shares `achievedUs`'s minute in the index score; the database orders
// the rows within a minute.
std::int64_t IndexMinuteStartUs(std::int64_t achievedUs);
// The rows `viewer` may see with `row`'s score, achieved from `fromUs` on and before it (then by id).
std::int64_t CountTiedBefore(Sql& sql, const ScoreRow& row, const std::string& viewer, std::int64_t fromUs);

}  // namespace server
