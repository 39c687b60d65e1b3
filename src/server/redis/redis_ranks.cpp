/*
 * Ranks scores with one Redis sorted set per leaderboard and falls back to the database while a
 * set is not ready. RankOf and Prepare put such a leaderboard on a queue, and a background thread
 * takes it from there to Rebuild. Rebuild holds a lock in Redis, empties the set, refills it from
 * the database and writes the ready mark last. The mark holds the id of the Redis run, so a
 * restart makes it invalid. Store and Remove change the set whether it is ready or not.
 */
#include "server/redis/redis_ranks.h"

#include <algorithm>
#include <iostream>

#include "server/crypto.h"

namespace server {
namespace {

// Keeps a single ZADD from growing with the leaderboard: 2500 rows go out as 1000, 1000 and 500.
constexpr std::size_t kRebuildChunk = 1000;
// If the process holding the lock dies, others can rebuild after these ten minutes.
constexpr std::int64_t kRebuildLockMs = std::int64_t{10} * 60 * 1000;

// KEYS[1] the set, KEYS[2] its ready mark; ARGV the index score and the Redis run. -1 when the set
// is not ready, or was built by an earlier run of Redis, which restarted from an older copy since.
constexpr std::string_view kCountAboveScript = R"lua(
if redis.call('GET', KEYS[2]) ~= ARGV[2] then return -1 end
return redis.call('ZCOUNT', KEYS[1], '(' .. ARGV[1], '+inf')
)lua";

// KEYS[1] the lock; ARGV[1] the holder's token.
constexpr std::string_view kUnlockScript = R"lua(
if redis.call('GET', KEYS[1]) == ARGV[1] then return redis.call('DEL', KEYS[1]) end
return 0
)lua";

}  // namespace

// The thread starts here, in the last initializer, when the members it uses already exist.
RedisRanks::RedisRanks(RedisClient& redis, Storage& storage, std::string prefix)
    : redis_(redis),
      storage_(storage),
      prefix_(std::move(prefix)),
      rebuilder_([this](const std::stop_token& stop) { RebuildLoop(stop); }) {}

std::string RedisRanks::SetKey(const std::string& leaderboardId) const {
    return prefix_ + "board:" + leaderboardId;
}

std::int64_t RedisRanks::RankOf(Sql& sql, const ScoreRow& row, const std::string& viewer) {
    const std::string set = SetKey(row.leaderboardId);
    const RedisValue above =
        redis_.Run({"EVAL", std::string(kCountAboveScript), "2", set, set + ":ready",
                    std::to_string(IndexScore(row.score, row.achievedUs)), redis_.RunId()});
    // Not ready: queue a rebuild, and let the database answer this request.
    if (above.kind != RedisValue::Kind::Integer || above.integer < 0) {
        Enqueue(row.leaderboardId);
        return database_.RankOf(sql, row, viewer);
    }
    // The script counts only index scores strictly above this one; rows that share it are ordered
    // by the database. With 7 above and 2 tied ahead, the rank is 10.
    return above.integer + CountTiedBefore(sql, row, viewer, IndexMinuteStartUs(row.achievedUs)) + 1;
}

void RedisRanks::Store(const ScoreRow& row) {
    // Hidden rows must stay out of the set, just as Rebuild leaves out suspect ones.
    if (!row.visible) {
        Remove(row.leaderboardId, row.playerId);
        return;
    }
    // GT still adds a player who is not in the set, but leaves a higher index score in place, so a
    // late, older update does no harm.
    redis_.Run({"ZADD", SetKey(row.leaderboardId), "GT",
                std::to_string(IndexScore(row.score, row.achievedUs)), row.playerId});
}

void RedisRanks::Remove(const std::string& leaderboardId, const std::string& playerId) {
    redis_.Run({"ZREM", SetKey(leaderboardId), playerId});
}

void RedisRanks::Prepare(const std::string& leaderboardId) {
    // A missing mark reads as empty text, which differs from the run's id and so queues the
    // leaderboard.
    if (redis_.Run({"GET", SetKey(leaderboardId) + ":ready"}).text != redis_.RunId()) Enqueue(leaderboardId);
}

// Returns false both when another process holds the lock and when the set turns out to be ready.
bool RedisRanks::Rebuild(const std::string& leaderboardId) {
    const std::string set = SetKey(leaderboardId);
    const Bytes random = RandomBytes(16);
    // The token marks the lock as ours. Should it lapse and pass to another process, the unlock
    // script finds a different token and leaves that lock alone.
    const std::string token = Hex(random.data(), random.size());
    if (redis_.Run({"SET", set + ":rebuilding", token, "NX", "PX", std::to_string(kRebuildLockMs)}).IsNil())
        return false;
    const RedisCommand unlock{"EVAL", std::string(kUnlockScript), "1", set + ":rebuilding", token};
    std::size_t count = 0;
    try {
        // Read before the set is emptied: if Redis restarts halfway, the mark written at the end
        // names the old run and the set counts as not ready.
        const std::string runId = redis_.RunId();
        if (redis_.Run({"GET", set + ":ready"}).text == runId) {  // another process just rebuilt it
            redis_.Run(unlock);
            return false;
        }
        // Emptied first, so that nothing the database no longer holds stays; what other processes add
        // from here on is kept, as GT keeps the higher of two, and ranks come from the database meanwhile.
        redis_.Run({"DEL", set, set + ":ready"});
        std::vector<SqlRow> rows;
        storage_.Read([&](Sql& sql) {
            rows = sql.Query(
                "SELECT player_id, score, achieved_us FROM scores WHERE leaderboard_id = $1 AND suspect = 0",
                {leaderboardId});
        });
        for (std::size_t start = 0; start < rows.size(); start += kRebuildChunk) {
            RedisCommand add{"ZADD", set, "GT"};
            for (std::size_t i = start; i < std::min(rows.size(), start + kRebuildChunk); ++i) {
                add.push_back(std::to_string(IndexScore(IntAt(rows[i], 1), IntAt(rows[i], 2))));
                add.push_back(TextAt(rows[i], 0));
            }
            redis_.Run(add);
        }
        count = rows.size();
        // The mark follows the last row, since RankOf relies on the set as soon as it is there,
        // and the unlock follows the mark, so that the next holder finds the set ready.
        redis_.Pipeline({{"SET", set + ":ready", runId}, unlock});
    } catch (...) {
        try {
            redis_.Run(unlock);
        } catch (const std::exception&) {
            // Redis is gone too; the lock lapses by itself.
        }
        // The first error is passed on, whether or not the unlock worked.
        throw;
    }
    std::cerr << "zibbet-server: rank index of " << leaderboardId << " rebuilt from " << count
              << " score(s)\n";
    return true;
}

void RedisRanks::Enqueue(const std::string& leaderboardId) {
    const std::lock_guard lock(mutex_);
    // An entry stays queued while it is being rebuilt, so the requests that arrive meanwhile do
    // not add it again.
    if (std::find(pending_.begin(), pending_.end(), leaderboardId) != pending_.end()) return;
    pending_.push_back(leaderboardId);
    queued_.notify_one();
}

void RedisRanks::RebuildLoop(const std::stop_token& stop) {
    while (true) {
        std::string leaderboardId;
        {
            std::unique_lock lock(mutex_);
            // Returns false only when a stop was asked for and nothing is pending; leaderboards
            // already queued are still worked through.
            if (!queued_.wait(lock, stop, [&] { return !pending_.empty(); })) return;
            // Copied so that the rebuild can run without the mutex and Enqueue does not wait for
            // it.
            leaderboardId = pending_.front();
        }
        try {
            Rebuild(leaderboardId);
        } catch (const std::exception& error) {
            std::cerr << "zibbet-server: rank index of " << leaderboardId << " not rebuilt: " << error.what()
                      << "\n";
        }
        const std::lock_guard lock(mutex_);
        // Removed after success and failure alike; a leaderboard that failed is queued again by
        // the next RankOf or Prepare that finds it not ready. The front is still the same entry,
        // as Enqueue adds at the back and only this thread removes.
        pending_.pop_front();
    }
}

}  // namespace server
