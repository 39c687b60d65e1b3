/*
 * Drives one process's simulated players as coroutines in an open loop: send times are fixed
 * beforehand and latency counts from them. RunPlayers builds the players, signs them in when there
 * is no rush, asks `ready` for the start time and then spawns each player's Run. Run waits for a
 * planned time and calls Send, which builds the request, connects if needed and passes the answer
 * to Learn, so that later requests carry the new token, score and revision. Shared holds the
 * results, the budget and the run's limits without locks, because a single thread runs the
 * io_context and with it every coroutine.
 */
#include "players.h"

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <iostream>
#include <memory>
#include <optional>
#include <random>

#include "accounts.h"
#include "model.h"
#include "server/crypto.h"

namespace load {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

// With as_tuple an awaited operation hands back its error code as a value; with plain
// use_awaitable a refused connection would throw and end the player's coroutine.
constexpr auto kAwait = asio::as_tuple(asio::use_awaitable);
// Starts afresh for each connect and for each write with its read. RunPlayers also adds it to the
// run's end to place the hard stop.
constexpr auto kRequestTimeout = std::chrono::seconds(30);
constexpr int kSetupInFlight = 64;
constexpr int kFailuresShown = 5;
constexpr const char* kLeaderboard = "top_wave";

// The game's twelve saved files, with about their sizes: what one cloud save sends.
constexpr std::pair<const char*, std::size_t> kSnapshots[] = {
    {"AIR5xU9qSdt2Bu9N.icfg", 331}, {"BIv3RhyK7Mce6p.icfg", 185},  {"GI1ceRfg8s4JmA.icfg", 665},
    {"GI2c6nkNweZ5xE.icfg", 365},   {"GUe2aya4nSiDr5C.icfg", 461}, {"ICz3kGdrF6Ka3Ws.icfg", 1523},
    {"NCf4Jlo8aEx1Gy.icfg", 623},   {"NLV7xdE5Bgd1E.icfg", 8564},  {"PSx5Gtseb8JuLq8M.icfg", 271},
    {"QCz4c2KfC8Nm.icfg", 549},     {"RF4xvRsO9bgYv.icfg", 1562},  {"WNr7milS3zwRc7t.icfg", 299}};

// Random bytes do not compress, so the stored and sent sizes stay true to the table; base64 makes
// the data about a third longer. RunPlayers calls this once and all its players send the same
// list, which keeps this work out of the measured run.
nlohmann::json Snapshots() {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& [name, size] : kSnapshots)
        list.push_back({{"name", name},
                        {"description", "load"},
                        {"data", server::EncodeBase64(server::RandomBytes(size))}});
    return list;
}

// One per process, and it must outlive the players, which keep a reference to it. RunPlayers fills
// it by position, so a field added or moved here changes that initializer too.
struct Shared {
    const Options& options;
    Results results;
    // Lowered by Send, so the sign-ins before the clock starts draw on it as well; Run stops a
    // player once it reaches 0.
    std::int64_t budget;  // requests this process may still send
    nlohmann::json snapshots;
    Clock::time_point start;
    Clock::time_point end;
    int failuresShown = 0;  // the first few, as examples: the table counts them all
};

// Without an HTTP answer, `body` holds the text of the connection's error instead, which Run
// prints.
struct Answer {
    int status = 0;  // 0: none
    std::string body;
};

class Player {
  public:
    // `index` is the player's number in the whole run, not in this process, so credentials and
    // source addresses differ between processes. Targets are dealt out in turn, which needs at
    // least one: with 3 targets, player 7 goes to target 1. `score_` reads `credentials_` and so
    // must stay declared after it.
    Player(Shared& shared, int index)
        : shared_(shared),
          index_(index),
          credentials_(AccountCredentials(index)),
          target_(shared.options.targets[static_cast<std::size_t>(index) % shared.options.targets.size()]),
          score_(credentials_.score) {}

    // Records no latency: the caller counts this sign-in as setup. The token reaches the player
    // through Learn, inside Send.
    asio::awaitable<bool> SignIn() {
        const Answer answer = co_await Send(Action::SignIn);
        co_return answer.status == 200;
    }

    // Works through the timetable one request at a time. The plan is taken by value so that the
    // coroutine's frame owns it after the spawning loop has moved on.
    asio::awaitable<void> Run(std::vector<Planned> plan) {
        for (const Planned& planned : plan) {
            const auto at = shared_.start + std::chrono::duration_cast<Clock::duration>(
                                                std::chrono::duration<double>(planned.atSeconds));
            asio::steady_timer timer(co_await asio::this_coro::executor);
            // A time already past completes at once, so requests held up by a slow answer follow
            // back to back and their wait counts. Planned at 1.0 s and 1.2 s, with the first
            // answered at 3.0 s and the second at 3.1 s, they record 2.0 s and 1.9 s.
            timer.expires_at(at);
            co_await timer.async_wait(kAwait);
            // The requests left in this plan are not recorded at all; `budgetSpent` is what tells
            // that the run was cut short.
            if (shared_.budget <= 0) {
                shared_.results.budgetSpent = true;
                co_return;
            }
            // Still due after the run's end, behind a slow answer on this connection: failed, unsent.
            if (Clock::now() >= shared_.end) {
                // The latency is how late the request is by now, and status 0 makes Record count
                // an error. Dropping it unrecorded would make an overloaded server look better.
                const auto late = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - at);
                shared_.results.Record(planned.action, planned.atSeconds, late.count(), 0);
                continue;
            }
            // Closing first makes Send open a new connection, and the time for that falls into
            // this request's latency.
            if (planned.reconnect) Close();
            const Answer answer = co_await Send(planned.action);
            const auto micros =
                std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - at).count();
            shared_.results.Record(planned.action, planned.atSeconds, micros, answer.status);
            // The order of the tests matters: the counter moves only for a failed answer. A 429 is
            // left out because the results count it apart from errors.
            if (answer.status != 200 && answer.status != 201 && answer.status != 429 &&
                shared_.failuresShown++ < kFailuresShown)
                std::cerr << "load_players: player " << index_ << ": " << EndpointName(planned.action) << ": "
                          << (answer.status ? std::to_string(answer.status) + " " + answer.body.substr(0, 200)
                                            : answer.body)
                          << "\n";
        }
        // Online until the run ends, like a player between two requests.
        asio::steady_timer online(co_await asio::this_coro::executor);
        // Holds the connection open, idle, so the server keeps carrying this player until the end.
        online.expires_at(shared_.end);
        co_await online.async_wait(kAwait);
        Close();
    }

  private:
    // The request of `action` for this player's state now.
    http::request<http::string_body> Request(Action action) {
        // Sending is left to Send, but this is no pure function: a cloud save advances `saves_`
        // and `playedMs_`. Call it once per planned request, not once per attempt.
        http::request<http::string_body> request;
        request.version(11);
        request.set(http::field::host, target_.host);
        if (!token_.empty()) request.set(http::field::authorization, "Bearer " + token_);
        switch (action) {
            case Action::SignIn:
                request.method(http::verb::post);
                request.target("/v1/sessions");
                request.body() = nlohmann::json{{"device_id", credentials_.deviceId},
                                                {"secret", credentials_.secret},
                                                {"display_name", credentials_.displayName}}
                                     .dump();
                break;
            case Action::ReportScore:
                request.method(http::verb::post);
                request.target(std::string("/v1/leaderboards/") + kLeaderboard + "/scores");
                // One above the last score the server accepted. Learn raises `score_` only on
                // success, so after a 429 the same score is sent again.
                request.body() = nlohmann::json{{"score", score_ + 1}}.dump();
                break;
            case Action::ViewLeaderboard:
                request.method(http::verb::get);
                request.target(std::string("/v1/leaderboards/") + kLeaderboard + "?limit=100");
                break;
            case Action::CloudSave:
                request.method(http::verb::put);
                request.target("/v1/me/save-set");
                // Unique per run seed, player and save: seed 1, player 42, third save gives
                // "load-1-42-3". A resend after a dropped connection carries the same key, since
                // Send builds the request before its loop.
                request.set("Idempotency-Key", "load-" + std::to_string(shared_.options.seed) + "-" +
                                                   std::to_string(index_) + "-" + std::to_string(++saves_));
                // Ten minutes, 600000 ms, more with each save, whether or not the save succeeds.
                playedMs_ += std::int64_t{10} * 60 * 1000;
                request.body() = nlohmann::json{{"base_set_revision", setRevision_},
                                                {"played_time_ms", playedMs_},
                                                {"conflict_policy", "longest_playtime"},
                                                {"snapshots", shared_.snapshots}}
                                     .dump();
                break;
        }
        if (!request.body().empty()) request.set(http::field::content_type, "application/json");
        // Sets Content-Length from the body, so it has to come after the body is filled in.
        request.prepare_payload();
        return request;
    }

    // What the answer tells the player for its next requests.
    void Learn(Action action, const Answer& answer) {
        // A failed request leaves the player's state as it was, so the next one builds on the last
        // success.
        if (answer.status != 200 && answer.status != 201) return;
        // With exceptions off, a malformed body parses to a discarded value, which is not an
        // object and is passed over. A field missing from a good answer keeps its old value.
        const auto json = nlohmann::json::parse(answer.body, nullptr, false);
        if (!json.is_object()) return;
        if (action == Action::SignIn) token_ = json.value("token", token_);
        if (action == Action::ReportScore) ++score_;
        if (action == Action::CloudSave) setRevision_ = json.value("set_revision", setRevision_);
    }

    // Sends on the open connection, or a new one; a kept-alive connection the server has closed
    // meanwhile is opened again once, as an HTTP client does.
    asio::awaitable<Answer> Send(Action action) {
        // One planned request costs one unit, even when it is sent a second time below.
        --shared_.budget;
        const auto request = Request(action);
        Answer answer;
        for (int attempt = 0; attempt < 2; ++attempt) {
            // Tells a stale kept-alive connection from one that failed when new; only the former
            // earns a second attempt.
            const bool reused = stream_ != nullptr;
            if (!stream_) {
                std::string failure = co_await Connect();
                if (!failure.empty()) {
                    answer.body = failure;
                    co_return answer;
                }
            }
            // One deadline covers both the write and the read that follow.
            stream_->expires_after(kRequestTimeout);
            auto [writeError, written] = co_await http::async_write(*stream_, request, kAwait);
            beast::flat_buffer buffer;
            http::response<http::string_body> response;
            beast::error_code readError;
            if (!writeError)
                std::tie(readError, std::ignore) =
                    co_await http::async_read(*stream_, buffer, response, kAwait);
            if (writeError || readError) {
                Close();
                answer.body = (writeError ? writeError : readError).message();
                // A time-out is not tried again, as the server had its full time for the request.
                // After Close the second attempt starts on a new connection, so `reused` is then
                // false and a failure there is final.
                if (reused && readError != beast::error::timeout) continue;
                co_return answer;
            }
            answer.status = static_cast<int>(response.result_int());
            answer.body = std::move(response.body());
            // The server asked to end the connection; the next Send finds no stream and connects
            // anew.
            if (!response.keep_alive()) Close();
            Learn(action, answer);
            co_return answer;
        }
        co_return answer;
    }

    // Returns an empty string on success, else the reason. Every failure after the stream is made
    // closes it again, so outside this method a non-null `stream_` means a connected one.
    asio::awaitable<std::string> Connect() {
        stream_ = std::make_unique<beast::tcp_stream>(co_await asio::this_coro::executor);
        const auto address = asio::ip::make_address(target_.host);
        beast::error_code error;
        stream_->socket().open(address.is_v4() ? tcp::v4() : tcp::v6(), error);
        // Each player its own source address, so that the server's limits per address see players.
        if (!error && address.is_v4())
            stream_->socket().bind(
                {asio::ip::make_address_v4(0x7f010001u + static_cast<unsigned>(index_ / 250) * 256u +
                                           static_cast<unsigned>(index_ % 250)),
                 0},
                error);
        if (error) {
            Close();
            co_return "cannot open a socket: " + error.message();
        }
        stream_->expires_after(kRequestTimeout);
        auto [connectError] = co_await stream_->async_connect(tcp::endpoint(address, target_.port), kAwait);
        if (connectError) {
            Close();
            co_return "cannot connect: " + connectError.message();
        }
        co_return "";
    }

    // May be called with no connection open. Errors are ignored because the server may have closed
    // its side already; the reset is what tells Send to connect again.
    void Close() {
        if (!stream_) return;
        beast::error_code ignored;
        stream_->socket().shutdown(tcp::socket::shutdown_both, ignored);
        stream_->socket().close(ignored);
        stream_.reset();
    }

    Shared& shared_;
    int index_;
    Credentials credentials_;
    Target target_;
    std::unique_ptr<beast::tcp_stream> stream_;
    std::string token_;
    std::int64_t score_;
    // The save set's revision from the last accepted save, sent as the base of the next; 0 before
    // the first.
    std::int64_t setRevision_ = 0;
    std::int64_t playedMs_ = 0;
    int saves_ = 0;
};

// The sign-ins before the clock starts, a few at a time, as players who are already online.
asio::awaitable<void> SignInAll(std::vector<std::unique_ptr<Player>>& players, std::size_t& next,
                                Shared& shared) {
    // All the setup coroutines share `next`. Each takes its player before it first suspends, and
    // they run on one thread, so no player is signed in twice.
    while (next < players.size()) {
        Player& player = *players[next++];
        ++shared.results.setupSignIns;
        if (!co_await player.SignIn()) ++shared.results.setupFailures;
    }
}

}  // namespace

// Blocks until the run is over. Setup, `ready` and the timetables must stay in this order: the
// start time is known only once `ready` returns, and every planned time is counted from it.
Results RunPlayers(const Options& options, const Share& share,
                   const std::function<Clock::time_point()>& ready) {
    Shared shared{options, {}, share.maxRequests, Snapshots(), {}, {}, 0};
    // Before the players: their connections, still open when a hard stop ends the run, close first.
    asio::io_context io;
    std::vector<std::unique_ptr<Player>> players;
    players.reserve(static_cast<std::size_t>(share.players));
    for (int i = 0; i < share.players; ++i)
        players.push_back(std::make_unique<Player>(shared, share.firstPlayer + i));

    // In a rush the sign-ins are part of the measured run, so nothing is done ahead. Otherwise 64
    // coroutines share the players; with fewer players the surplus ones return at once.
    if (options.rushSeconds == 0) {
        const auto began = Clock::now();
        std::size_t next = 0;
        for (int i = 0; i < kSetupInFlight; ++i)
            asio::co_spawn(io, SignInAll(players, next, shared), asio::detached);
        io.run();
        // An io_context that ran out of work counts as stopped; without this the second run()
        // would return immediately.
        io.restart();
        shared.results.setupSeconds = std::chrono::duration<double>(Clock::now() - began).count();
    }
    shared.start = ready();
    shared.end = shared.start + std::chrono::duration_cast<Clock::duration>(
                                    std::chrono::duration<double>(options.durationSeconds));
    // Bounded whatever the server does: the last request may wait out its time-out.
    asio::steady_timer hardStop(io, shared.end + kRequestTimeout + std::chrono::seconds(5));
    // The wait also completes when it is cancelled, then with an error, and that must not stop the
    // loop.
    hardStop.async_wait([&](const beast::error_code& error) {
        if (!error) io.stop();
    });
    int running = share.players;
    for (int i = 0; i < share.players; ++i) {
        auto plan = Timetable(options.seed, share.firstPlayer + i, options.durationSeconds, options.rateScale,
                              options.rushSeconds);
        asio::co_spawn(io, players[static_cast<std::size_t>(i)]->Run(std::move(plan)),
                       [&](const std::exception_ptr& error) {
                           // An exception that escapes a player belongs to no known request, so it
                           // is added to the first endpoint's errors. The player still counts as
                           // finished, or the last one would never cancel the timer.
                           if (error) ++shared.results.endpoints[0].errors;
                           // The pending timer is work for the io_context: without the cancel,
                           // run() would go on until the hard stop.
                           if (--running == 0) hardStop.cancel();
                       });
    }
    io.run();
    return std::move(shared.results);
}

}  // namespace load
