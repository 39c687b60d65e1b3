/*
 * Brings a database up to the schema this server knows and gives it a lasting id. Migrate compares
 * the steps from Migrations with those recorded in schema_migrations, refuses a database that is
 * newer or was built from different text, and applies what is absent in order. InstallationId
 * relies on the table from step 2, so Migrate must have run first.
 */
#include "server/migrations.h"

#include <map>
#include <stdexcept>
#include <string>

#include "server/crypto.h"

namespace server {
namespace {

// Portable SQL: BIGINT, TEXT and BYTEA read the same in SQLite and PostgreSQL.
constexpr std::string_view kSchema1 = R"sql(
CREATE TABLE accounts (
    player_id TEXT PRIMARY KEY,
    display_name TEXT NOT NULL,
    created_ms BIGINT NOT NULL,
    set_revision BIGINT NOT NULL DEFAULT 0,
    set_played_time_ms BIGINT NOT NULL DEFAULT 0
);
CREATE TABLE devices (
    device_id TEXT PRIMARY KEY,
    player_id TEXT NOT NULL REFERENCES accounts (player_id),
    secret_hash BYTEA NOT NULL,
    generation BIGINT NOT NULL DEFAULT 0,
    created_ms BIGINT NOT NULL
);
CREATE INDEX devices_by_player ON devices (player_id);
CREATE TABLE scores (
    leaderboard_id TEXT NOT NULL,
    player_id TEXT NOT NULL REFERENCES accounts (player_id),
    score BIGINT NOT NULL,
    achieved_us BIGINT NOT NULL,
    suspect BIGINT NOT NULL DEFAULT 0,
    trusted_score BIGINT NOT NULL DEFAULT 0,
    trusted_ms BIGINT NOT NULL,
    PRIMARY KEY (leaderboard_id, player_id)
);
CREATE INDEX scores_by_rank ON scores (leaderboard_id, score DESC, achieved_us, player_id);
CREATE TABLE saves (
    player_id TEXT NOT NULL REFERENCES accounts (player_id),
    name TEXT NOT NULL,
    revision BIGINT NOT NULL,
    played_time_ms BIGINT NOT NULL,
    description TEXT NOT NULL,
    modified_ms BIGINT NOT NULL,
    data BYTEA NOT NULL,
    PRIMARY KEY (player_id, name)
);
CREATE TABLE link_codes (
    code TEXT PRIMARY KEY,
    player_id TEXT NOT NULL REFERENCES accounts (player_id),
    expires_ms BIGINT NOT NULL,
    used BIGINT NOT NULL DEFAULT 0
);
CREATE INDEX link_codes_by_player ON link_codes (player_id);
CREATE TABLE idempotency (
    player_id TEXT NOT NULL REFERENCES accounts (player_id),
    idem_key TEXT NOT NULL,
    request_hash BYTEA NOT NULL,
    status BIGINT NOT NULL,
    answer TEXT NOT NULL,
    created_ms BIGINT NOT NULL,
    PRIMARY KEY (player_id, idem_key)
);
)sql";

// One row naming this database, so that the state it shares in Redis stays apart from another's.
constexpr std::string_view kSchema2 = R"sql(
CREATE TABLE installation (
    one BIGINT PRIMARY KEY CHECK (one = 1),
    id TEXT NOT NULL
);
)sql";

// Ranks are counted over the visible scores alone, from an index that holds all the count reads.
constexpr std::string_view kSchema3 = R"sql(
CREATE INDEX scores_visible_by_rank ON scores (leaderboard_id, score DESC, achieved_us, player_id)
    WHERE suspect = 0;
)sql";

// Covers the exact text of a step, so even a changed space or comment in an applied step makes
// Migrate refuse the database. A schema change therefore needs a new step.
std::string Checksum(std::string_view sql) {
    const Digest digest = Sha256(sql);
    return Hex(digest.data(), digest.size());
}

}  // namespace

// The list must stay in ascending order, with new steps at the end: Migrate applies it from front
// to back and takes the last version as the highest one known.
const std::vector<Migration>& Migrations() {
    static const std::vector<Migration> steps{{1, kSchema1}, {2, kSchema2}, {3, kSchema3}};
    return steps;
}

int Migrate(Storage& storage, std::int64_t nowMs) {
    // The table that records the steps cannot be a step itself, so it is made here, and left alone
    // when it exists.
    storage.WriteSchema([](Sql& sql) {
        sql.ExecuteScript(
            "CREATE TABLE IF NOT EXISTS schema_migrations (version BIGINT PRIMARY KEY, checksum TEXT NOT "
            "NULL, "
            "applied_ms BIGINT NOT NULL)");
    });
    // A snapshot taken before any step runs. It serves for the checks, while the decision to apply
    // a step is made again inside the write.
    std::map<std::int64_t, std::string> applied;
    storage.Read([&](Sql& sql) {
        for (const SqlRow& row : sql.Query("SELECT version, checksum FROM schema_migrations", {}))
            applied[IntAt(row, 0)] = TextAt(row, 1);
    });
    const auto& steps = Migrations();
    // Checked before any step is applied: with steps up to 3 here, a recorded step 4 stops the
    // server from working on a schema it does not know.
    for (const auto& [version, checksum] : applied) {
        if (version > steps.back().version)
            throw std::runtime_error("the database has schema step " + std::to_string(version) +
                                     ", newer than this server knows; use a newer zibbet-server");
    }
    int count = 0;
    for (const Migration& step : steps) {
        const std::string checksum = Checksum(step.sql);
        // A step already recorded is skipped, but only once its checksum has matched.
        if (const auto found = applied.find(step.version); found != applied.end()) {
            if (found->second != checksum)
                throw std::runtime_error("schema step " + std::to_string(step.version) +
                                         " differs from the one applied to this database");
            continue;
        }
        bool appliedHere = false;
        // Each step has its own write, which holds both the script and the row that records it.
        // When a later step throws, the earlier ones have already been through theirs.
        storage.WriteSchema([&](Sql& sql) {
            // Another process may have applied it meanwhile.
            appliedHere =
                sql.Query("SELECT 1 FROM schema_migrations WHERE version = $1", {step.version}).empty();
            // No recorded row means this call does the work. Without this second look, a process
            // that lost the race would run CREATE TABLE again and fail.
            if (!appliedHere) return;
            sql.ExecuteScript(step.sql);
            sql.Execute("INSERT INTO schema_migrations (version, checksum, applied_ms) VALUES ($1, $2, $3)",
                        {step.version, checksum, nowMs});
        });
        // Counts only what this call applied: 3 on an empty database, 0 on the next run.
        if (appliedHere) ++count;
    }
    return count;
}

// Returns the same id on later calls, since the row is inserted once and not updated here. The
// table's check and primary key allow no second row.
std::string InstallationId(Storage& storage) {
    // Drawn before it is known whether it is needed, and dropped when the database already has a
    // name. The 16 bytes make 32 hex digits.
    const Bytes random = RandomBytes(16);
    std::string id;
    storage.Write([&](Sql& sql) {
        // The first process to ask names the database; the others read its name.
        sql.Execute("INSERT INTO installation (one, id) VALUES (1, $1) ON CONFLICT DO NOTHING",
                    {Hex(random.data(), random.size())});
        // Read back rather than returned from the variable above, because the insert does nothing
        // when another process was first. If no row is found, at(0) throws.
        id = TextAt(sql.Query("SELECT id FROM installation WHERE one = 1", {}).at(0), 0);
    });
    return id;
}

}  // namespace server
