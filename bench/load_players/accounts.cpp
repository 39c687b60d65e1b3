/*
 * Fills an empty database with numbered accounts for a load run, each with a player, a device and
 * a score. Everything about an account is computed from its number by hashing, so the credentials
 * can be worked out again without reading the database or keeping a list. Seeding brings the
 * schema up to date, refuses a database that already has accounts, then inserts the rows in large
 * batches.
 */
#include "accounts.h"

#include <chrono>
#include <stdexcept>

#include "server/crypto.h"
#include "server/migrations.h"
#include "server/storage.h"

namespace load {
namespace {

// The widest insert, scores with six columns, takes 250 * 6 = 1500 parameters, well below
// PostgreSQL's limit of 65535 for one statement.
constexpr int kRowsPerStatement = 250;
constexpr int kAccountsPerTransaction = 10'000;

// The purpose keeps the values of one account apart: account 7 hashes "zibbet-load:player:7" for
// its id and "zibbet-load:secret:7" for its secret. Changing the text changes every account, and
// databases seeded earlier no longer match.
server::Digest Derived(const char* purpose, int account) {
    return server::Sha256(std::string("zibbet-load:") + purpose + ":" + std::to_string(account));
}

std::int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// "INSERT INTO table (columns) VALUES ($1, ...), ($k, ...)" for `rows` rows of `width` columns.
std::string InsertRows(const std::string& head, int rows, int width) {
    std::string text = head + " VALUES ";
    // The numbering runs on across rows: two rows of three columns give ($1, $2, $3), ($4, $5,
    // $6). The parameters must therefore be listed row by row.
    int n = 0;
    for (int row = 0; row < rows; ++row) {
        text += row ? ", (" : "(";
        for (int column = 0; column < width; ++column) text += (column ? ", $" : "$") + std::to_string(++n);
        text += ")";
    }
    return text;
}

}  // namespace

Credentials AccountCredentials(int account) {
    const server::Digest id = Derived("player", account);
    server::Digest device = Derived("device", account);
    // Replaces the high four bits and keeps the low ones, so 0xAB becomes 0x4B.
    device[6] = static_cast<std::uint8_t>((device[6] & 0x0f) | 0x40);  // version 4
    device[8] = static_cast<std::uint8_t>((device[8] & 0x3f) | 0x80);  // variant 10
    const std::string hex = server::Hex(device.data(), 16);
    const server::Digest secret = Derived("secret", account);
    const server::Digest floor = Derived("floor", account);
    // The two bytes form a number from 0 to 65535, which the remainder and the added 1 bring to 1
    // to 4000. Bytes 0x10 and 0x27 make 10000, and so a score of 2001.
    return {server::Hex(id.data(), 16),
            hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" + hex.substr(16, 4) +
                "-" + hex.substr(20, 12),
            server::EncodeBase64Url(secret.data(), secret.size()), "load-" + std::to_string(account),
            1 + (floor[0] | floor[1] << 8) % 4000};
}

void SeedAccounts(server::Storage& storage, int accounts, const std::string& leaderboard) {
    server::Migrate(storage, NowMs());
    storage.Read([&](server::Sql& sql) {
        if (server::IntAt(sql.Query("SELECT COUNT(*) FROM accounts", {})[0], 0) != 0)
            throw std::runtime_error("the database already has accounts; seed a new one");
    });
    const std::int64_t now = NowMs();
    // Earlier than any score the server will stamp, each its own microsecond.
    const std::int64_t firstUs = (now - std::int64_t{24} * 3600 * 1000) * 1000;
    for (int from = 0; from < accounts; from += kAccountsPerTransaction) {
        const int to = std::min(accounts, from + kAccountsPerTransaction);
        storage.Write([&](server::Sql& sql) {
            for (int batch = from; batch < to; batch += kRowsPerStatement) {
                // The last batch may be shorter: with 10,100 accounts the second block holds a
                // single batch of 100 rows.
                const int rows = std::min(to - batch, kRowsPerStatement);
                server::SqlParams players;
                server::SqlParams devices;
                server::SqlParams scores;
                for (int i = batch; i < batch + rows; ++i) {
                    const Credentials c = AccountCredentials(i);
                    const auto secret = server::DecodeBase64Url(c.secret, 32).value();
                    // The hash covers the 32 decoded bytes, not their base64 text.
                    const server::Digest hash =
                        server::Sha256({reinterpret_cast<const char*>(secret.data()), secret.size()});
                    players.insert(players.end(), {c.playerId, c.displayName, now});
                    devices.insert(devices.end(),
                                   {c.deviceId, c.playerId, server::Blob{{hash.begin(), hash.end()}}, now});
                    scores.insert(scores.end(),
                                  {leaderboard, c.playerId, c.score, firstUs + i, c.score, now});
                }
                // Accounts go in first, because the rows of the other two tables carry their
                // player_id.
                sql.Execute(InsertRows("INSERT INTO accounts (player_id, display_name, created_ms)", rows, 3),
                            players);
                sql.Execute(InsertRows("INSERT INTO devices (device_id, player_id, secret_hash, created_ms)",
                                       rows, 4),
                            devices);
                sql.Execute(InsertRows("INSERT INTO scores (leaderboard_id, player_id, score, achieved_us, "
                                       "trusted_score, trusted_ms)",
                                       rows, 6),
                            scores);
            }
        });
    }
    // Statistics for the planner now, not at the first autovacuum a minute into the run.
    storage.Write([](server::Sql& sql) { sql.ExecuteScript("ANALYZE"); });
    storage.Drain();
}

}  // namespace load
