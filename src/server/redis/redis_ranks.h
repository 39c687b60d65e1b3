// The rank index as a Redis sorted set per leaderboard. Scores only ever rise there (ZADD GT), so
// updates from several processes, and a rebuild from the database, merge in any order. A set without
// its "ready" mark of this Redis run (a new or emptied Redis, or one restarted from an older copy) is
// rebuilt in the background; until then ranks are counted by the database.
#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

#include "server/rank_index.h"
#include "server/redis/redis_client.h"

namespace server {

class RedisRanks final : public RankIndex {
  public:
    RedisRanks(RedisClient& redis, Storage& storage, std::string prefix);
    RedisRanks(const RedisRanks&) = delete;
    RedisRanks& operator=(const RedisRanks&) = delete;

    std::int64_t RankOf(Sql& sql, const ScoreRow& row, const std::string& viewer) override;
    void Store(const ScoreRow& row) override;
    void Remove(const std::string& leaderboardId, const std::string& playerId) override;
    // Starts rebuilding the leaderboard's set when it is not ready.
    void Prepare(const std::string& leaderboardId);
    // Fills the set from the database unless another process is doing so; false when it was.
    bool Rebuild(const std::string& leaderboardId);

  private:
    std::string SetKey(const std::string& leaderboardId) const;
    void Enqueue(const std::string& leaderboardId);
    void RebuildLoop(const std::stop_token& stop);

    RedisClient& redis_;
    Storage& storage_;
    std::string prefix_;
    DatabaseRanks database_;
    std::mutex mutex_;
    std::condition_variable_any queued_;
    std::deque<std::string> pending_;
    std::jthread rebuilder_;  // last: stopped and joined before the rest goes
};

}  // namespace server
