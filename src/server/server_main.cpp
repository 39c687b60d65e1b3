/*
 * Carries out the server's commands: serving, migrating the database and judging a suspect score.
 * Each one resolves the database path, opens the storage and migrates it before any other work,
 * and drains the storage at the end. Serve then builds the signer, the shared state, the app and
 * the HTTP server around one io_context, and runs it on several threads until a signal starts the
 * drain.
 */
#include "server/server_main.h"

#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <thread>

#include <boost/asio/signal_set.hpp>
#include <boost/asio/steady_timer.hpp>

#include "platform/files/atomic_file.h"
#include "server/key_file.h"
#include "server/migrations.h"
#include "server/redis/redis_client.h"
#include "server/shared_state.h"

namespace server {
namespace {

constexpr auto kDrainLimit = std::chrono::seconds(10);

// Wall-clock time since the Unix epoch, for stored times; the drain deadline uses the steady
// clock, which a clock change cannot move.
std::int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::string DatabasePath(const Options& options) {
    if (!options.database.empty()) return options.database;
    const std::string folder = DefaultDataFolder();
    if (folder.empty()) throw std::runtime_error("set XDG_DATA_HOME or HOME, or give --database FILE");
    MakeFolder(folder);
    return folder + "/games.db";
}

// An explicit file wins. Otherwise the key lies beside the database file: /srv/z/games.db gives
// /srv/z/token.key, and a bare games.db gives ./token.key. A PostgreSQL address names no local
// folder, so the default data folder is used.
std::string KeyPath(const Options& options, const std::string& database) {
    if (!options.tokenKeyFile.empty()) return options.tokenKeyFile;
    if (IsPostgresAddress(database)) {
        const std::string folder = DefaultDataFolder();
        if (folder.empty()) throw std::runtime_error("set XDG_DATA_HOME or HOME, or give the token key file");
        MakeFolder(folder);
        return folder + "/token.key";
    }
    const std::size_t slash = database.rfind('/');
    return (slash == std::string::npos ? std::string(".") : database.substr(0, slash)) + "/token.key";
}

// A PostgreSQL address may carry a password: the log names only the kind.
std::string DatabaseForLog(const std::string& database) {
    return IsPostgresAddress(database) ? std::string("PostgreSQL") : database;
}

std::unique_ptr<Storage> OpenStorage(const Options& options) {
    auto storage = OpenStorageAt(DatabasePath(options));
    Migrate(*storage, NowMs());
    return storage;
}

std::unique_ptr<SharedState> OpenSharedState(const Options& options, Storage& storage) {
    if (options.rankIndex.empty()) return LocalState(storage);
    return RedisState(options.rankIndex, storage, InstallationId(storage));
}

}  // namespace

// Opens the storage itself, not through OpenStorage, because it reports the number of steps that
// Migrate returns.
int MigrateOnly(const Options& options) {
    const std::string path = DatabasePath(options);
    auto storage = OpenStorageAt(path);
    const int applied = Migrate(*storage, NowMs());
    storage->Drain();
    std::cout << "zibbet-server: " << DatabaseForLog(path) << ": " << applied << " schema step(s) applied\n";
    return 0;
}

// Returns 1 when the player has no score on that leaderboard, and 0 once the verdict is stored.
int Moderate(const Options& options) {
    auto storage = OpenStorage(options);
    const auto shared = OpenSharedState(options, *storage);
    std::int64_t changed = 0;
    ScoreRow row{options.leaderboard, options.playerId};
    storage->Write([&](Sql& sql) {
        // Only "clear" clears; any other verdict text takes the second branch and marks the score.
        changed =
            options.verdict == "clear"
                ? sql.Execute(
                      "UPDATE scores SET suspect = 0, trusted_score = score, trusted_ms = $1 "
                      "WHERE leaderboard_id = $2 AND player_id = $3",
                      {NowMs(), options.leaderboard, options.playerId})
                : sql.Execute("UPDATE scores SET suspect = 2 WHERE leaderboard_id = $1 AND player_id = $2",
                              {options.leaderboard, options.playerId});
        // Read back after the update, so the row for the rank index has the stored score and time.
        // Its last value is true after a clear and false after a confirmation.
        const auto rows = sql.Query(
            "SELECT score, achieved_us, suspect FROM scores WHERE leaderboard_id = $1 AND player_id = $2",
            {options.leaderboard, options.playerId});
        if (!rows.empty())
            row = {options.leaderboard, options.playerId, IntAt(rows[0], 0), IntAt(rows[0], 1),
                   IntAt(rows[0], 2) == 0};
    });
    // Runs once the Write has returned, and only for a changed row; otherwise `row` holds no score
    // to index.
    if (changed != 0) shared->Ranks().Store(row);
    storage->Drain();
    if (changed == 0) {
        std::cerr << "zibbet-server: no score of " << options.playerId << " on " << options.leaderboard
                  << "\n";
        return 1;
    }
    std::cout << "zibbet-server: score of " << options.playerId
              << (options.verdict == "clear" ? " cleared" : " confirmed suspect") << "\n";
    return 0;
}

int Serve(const Options& options) {
    const std::string database = DatabasePath(options);
    auto storage = OpenStorageAt(database);
    Migrate(*storage, NowMs());
    const Bytes key = LoadOrCreateKey(KeyPath(options, database));
    const Digest keyDigest = Sha256(std::string_view(reinterpret_cast<const char*>(key.data()), key.size()));
    // The second argument comes from the first four bytes of the key's SHA-256 digest, so the same
    // key gives the same value on every start.
    TokenSigner signer(key, Hex(keyDigest.data(), 4));

    auto shared = OpenSharedState(options, *storage);
    // Has to come before the next line, which moves `shared` into the app, and before the server
    // listens.
    shared->Prepare(options.settings.leaderboards);
    App app(*storage, std::move(signer), options.settings, std::move(shared));
    boost::asio::io_context io;
    // Caught from before the port file tells anyone that the server is up; a signal that comes
    // before the handler waits is kept for it.
    boost::asio::signal_set signals(io, SIGTERM, SIGINT);
    HttpSettings http = options.http;
    // Leave room under the open-file limit for the database, the log and accepting itself.
    rlimit files{};
    // A limit of 1024 caps the connections at 960, while 128 or less gives 64. A configured total
    // below the cap stays, and an unlimited process keeps its setting.
    if (::getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur != RLIM_INFINITY)
        http.total = std::min<std::size_t>(http.total, files.rlim_cur > 128 ? files.rlim_cur - 64 : 64);
    HttpServer server(io, app, http, options.trustedProxies);
    const unsigned short port = server.Listen(options.host, options.port);
    server.Start();
    // Written after Start, with the port that Listen returned, not the one asked for.
    if (!options.portFile.empty())
        atomic_file::Replace(options.portFile, std::to_string(port) + "\n", {.mode = 0644});
    std::cerr << "zibbet-server: listening on " << options.host << ":" << port << ", data in "
              << DatabaseForLog(database)
              << (options.rankIndex.empty()
                      ? ", limits and ranks in this process"
                      : ", limits and ranks in Redis at " + ParseRedisAddress(options.rankIndex).ForLog())
              << "\n";

    boost::asio::steady_timer drainTimer(io);
    auto drainDeadline = std::chrono::steady_clock::now();
    // Looks every 20 ms until nothing is in flight or the deadline has passed, then stops the
    // io_context. The timer's handler calls this function object by reference, so it must live
    // until the threads have left io.run.
    std::function<void()> waitForInFlight = [&] {
        if (server.InFlight() == 0 || std::chrono::steady_clock::now() >= drainDeadline) {
            io.stop();
            return;
        }
        drainTimer.expires_after(std::chrono::milliseconds(20));
        drainTimer.async_wait([&](const boost::system::error_code&) { waitForInFlight(); });
    };
    // Waits for one signal only, so a repeated one does not push the deadline back.
    signals.async_wait([&](const boost::system::error_code& error, int) {
        if (error) return;
        std::cerr << "zibbet-server: draining\n";
        app.StartDraining();
        server.StopAccepting();
        // Must be set before the first call below: the deadline starts out as a moment already
        // past, which would stop the server at once with requests in flight.
        drainDeadline = std::chrono::steady_clock::now() + kDrainLimit;
        waitForInFlight();
    });

    // hardware_concurrency may return 0 when the count is unknown; the clamp makes that 1, and 16
    // becomes 8. A number given in the options is not clamped.
    const unsigned threads =
        options.threads ? options.threads : std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    std::vector<std::thread> pool;
    // Starts at 1 because the calling thread also runs the io_context: four threads means three
    // new ones.
    for (unsigned i = 1; i < threads; ++i) pool.emplace_back([&] { io.run(); });
    io.run();
    // Joined before the storage drains, so no handler is still running on the pool by then.
    for (std::thread& thread : pool) thread.join();
    storage->Drain();
    std::cerr << "zibbet-server: stopped\n";
    return 0;
}

}  // namespace server
