// An open-loop load generator for zibbet-server on loopback. Every simulated player has its own
// 127.x.y.z address and a timetable fixed before the run; each request's latency is measured from its
// planned send time, so a slow server cannot hide its queue by slowing the generator down.
//
//   server_load (--target 127.0.0.1:PORT | --spawn-server PATH) [--players N] [--duration SECONDS]
//               [--max-requests N] [--interval SECONDS] [--save-set-rounds N --saves-dir DIR]
//
// With --spawn-server it starts the server on a scratch database, reports the time from its start to
// its first answer, and stops it by its process id at the end. It exits 1 when any request failed.
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <mutex>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <nlohmann/json.hpp>

#include "server/crypto.h"

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;

namespace {

// Errors come back as values in a tuple, so a broken connection can be recorded as a failed
// request; plain use_awaitable would throw.
constexpr auto kAwait = asio::as_tuple(asio::use_awaitable);

// A port of 0 means not known yet: either --target sets it or SpawnedServer fills it in once its
// server has reported one. Players hold a reference, so that has to happen before they run.
struct Settings {
    std::string host = "127.0.0.1";
    unsigned short port = 0;
    std::string spawnServer;
    int players = 500;
    double durationSeconds = 20;
    long maxRequests = 50000;
    double intervalSeconds = 2;
    int saveSetRounds = 0;
    std::string savesDir;
};

// Exits with 2, which tells a wrong command line from a run with failed requests, which exits with
// 1.
[[noreturn]] void Usage(const std::string& why) {
    std::cerr << "server_load: " << why << "\n"
              << "usage: server_load (--target 127.0.0.1:PORT | --spawn-server PATH) [--players N]\n"
                 "                   [--duration SECONDS] [--max-requests N] [--interval SECONDS]\n"
                 "                   [--save-set-rounds N --saves-dir DIR]\n";
    std::exit(2);
}

// Every option is a name followed by a value. Numbers outside an option's range are pulled to its
// nearest limit, not refused: --players 20000 runs 10000.
Settings ParseArgs(int argc, char** argv) {
    Settings settings;
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        if (i + 1 >= argc) Usage(name + " needs a value");
        const std::string value = argv[++i];
        try {
            if (name == "--target") {
                // The last colon parts host and port, since an IPv6 address has colons of its own:
                // "::1:8080" splits into "::1" and 8080.
                const auto colon = value.rfind(':');
                if (colon == std::string::npos) Usage("--target needs HOST:PORT");
                settings.host = value.substr(0, colon);
                settings.port = static_cast<unsigned short>(std::stoi(value.substr(colon + 1)));
            } else if (name == "--spawn-server") {
                settings.spawnServer = value;
            } else if (name == "--players") {
                settings.players = std::clamp(std::stoi(value), 1, 10000);
            } else if (name == "--duration") {
                settings.durationSeconds = std::clamp(std::stod(value), 0.1, 600.0);
            } else if (name == "--max-requests") {
                settings.maxRequests = std::clamp(std::stol(value), 1L, 10000000L);
            } else if (name == "--interval") {
                settings.intervalSeconds = std::clamp(std::stod(value), 0.01, 60.0);
            } else if (name == "--save-set-rounds") {
                settings.saveSetRounds = std::clamp(std::stoi(value), 0, 1000);
            } else if (name == "--saves-dir") {
                settings.savesDir = value;
            } else {
                Usage("unknown option " + name);
            }
        } catch (const std::logic_error&) {
            // stoi, stol and stod throw invalid_argument for text and out_of_range for a number
            // too large for the type; both are logic errors.
            Usage(name + " needs a number");
        }
    }
    if (settings.spawnServer.empty() && settings.port == 0) Usage("give --target or --spawn-server");
    beast::error_code error;
    // Takes literal addresses only. A host name such as localhost is an error here and never gets
    // looked up.
    const auto address = asio::ip::make_address(settings.host, error);
    // Load stays on this machine: only loopback targets.
    if (error || !address.is_loopback()) Usage("the target must be in 127.0.0.0/8 or ::1");
    if (settings.saveSetRounds > 0 && settings.savesDir.empty()) Usage("--save-set-rounds needs --saves-dir");
    return settings;
}

// The server as a child process on a scratch folder.
class SpawnedServer {
  public:
    // Returns once the server has answered, with its port written to `settings.port`. Both waits
    // share one limit of 10 s, counted from just before the fork.
    SpawnedServer(const std::string& binary, Settings& settings) {
        // The process id in the name keeps two runs at the same time out of each other's database.
        folder_ = std::filesystem::temp_directory_path() / ("zibbet-load-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        const auto portFile = (folder_ / "port").string();
        const auto database = (folder_ / "games.db").string();
        // Taken before the fork, so the reported time includes loading the program and creating
        // the database.
        const auto started = Clock::now();
        pid_ = ::fork();
        if (pid_ == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);  // a generator that dies takes its server with it
            ::execl(binary.c_str(), binary.c_str(), "serve", "--listen", "127.0.0.1:0", "--port-file",
                    portFile.c_str(), "--database", database.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        // Polls without a pause, as a sleep between the tries would be added to the start time
        // being measured.
        while (settings.port == 0) {
            std::ifstream in(portFile);
            unsigned port = 0;
            // The file may be missing or still empty; the port then stays 0 and the loop reads
            // again.
            if (in >> port) settings.port = static_cast<unsigned short>(port);
            if (Clock::now() - started > std::chrono::seconds(10))
                throw std::runtime_error("the server did not start");
        }
        // The first answer, asked for as soon as the port is known.
        while (!Healthy(settings.port)) {
            if (Clock::now() - started > std::chrono::seconds(10))
                throw std::runtime_error("the server did not answer");
        }
        startToFirstAnswerMs_ = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
    }
    // The order matters: the server has its database in the folder, so it must have exited before
    // the folder is removed.
    ~SpawnedServer() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            int status = 0;
            ::waitpid(pid_, &status, 0);
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
                std::cerr << "server_load: the server did not exit 0\n";
        }
        // A folder that cannot be removed is no error for the run, and a destructor must not
        // throw.
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    double StartToFirstAnswerMs() const { return startToFirstAnswerMs_; }
    // User and system CPU of the server so far, in seconds.
    double CpuSeconds() const {
        // The program's name, in parentheses, may contain spaces, so counting starts after the
        // last ')' with field 3. Fields 14 and 15 are the user and system time in clock ticks; the
        // division turns them into seconds.
        std::ifstream stat("/proc/" + std::to_string(pid_) + "/stat");
        std::string text((std::istreambuf_iterator<char>(stat)), {});
        std::istringstream fields(text.substr(text.rfind(')') + 2));
        std::string field;
        double ticks = 0;
        for (int i = 3; i <= 15 && fields >> field; ++i)
            if (i == 14 || i == 15) ticks += std::stod(field);
        return ticks / static_cast<double>(::sysconf(_SC_CLK_TCK));
    }

  private:
    // Connects anew for each question. While the server is not listening yet the connect throws,
    // which counts as not healthy.
    static bool Healthy(unsigned short port) {
        try {
            asio::io_context io;
            tcp::socket socket(io);
            socket.connect({asio::ip::make_address("127.0.0.1"), port});
            http::request<http::empty_body> request{http::verb::get, "/v1/health", 11};
            request.set(http::field::host, "127.0.0.1");
            http::write(socket, request);
            beast::flat_buffer buffer;
            http::response<http::string_body> response;
            http::read(socket, buffer, response);
            return response.result_int() == 200;
        } catch (const std::exception&) {
            return false;
        }
    }

    std::filesystem::path folder_;
    pid_t pid_ = -1;
    double startToFirstAnswerMs_ = 0;
};

// One finished request. `ms` runs from the planned send time, not from the moment of sending, and
// `route` is the row it is counted under.
struct Sample {
    std::string route;
    double ms;
    bool ok;
};

// Collects the samples of all players. Add takes the lock but Print does not, so Print belongs
// after the run, when nothing is added any more.
class Results {
  public:
    void Add(Sample sample) {
        const std::lock_guard lock(mutex_);
        samples_.push_back(std::move(sample));
    }
    // Prints one row per route in alphabetical order and returns the number of failed requests,
    // from which main takes the exit code. Failed requests stay in the percentiles with the time
    // they took.
    int Print() const {
        std::map<std::string, std::vector<double>> byRoute;
        std::map<std::string, int> failures;
        int failed = 0;
        for (const Sample& sample : samples_) {
            byRoute[sample.route].push_back(sample.ms);
            if (!sample.ok) {
                ++failures[sample.route];
                ++failed;
            }
        }
        std::printf("%-34s %8s %8s %10s %10s %10s\n", "endpoint", "requests", "failed", "p50 ms", "p99 ms",
                    "max ms");
        for (auto& [route, times] : byRoute) {
            std::sort(times.begin(), times.end());
            // Takes the sorted time at position q * n, rounded down and kept inside the list: of
            // 10 times the median is the sixth smallest, and of 50 the p99 is number 49 from zero,
            // the largest. The list is never empty, since a route exists only through a sample.
            const auto at = [&](double q) {
                return times[std::min(times.size() - 1, static_cast<std::size_t>(q * times.size()))];
            };
            std::printf("%-34s %8zu %8d %10.2f %10.2f %10.2f\n", route.c_str(), times.size(), failures[route],
                        at(0.5), at(0.99), times.back());
        }
        std::printf("requests: %zu, failed: %d\n", samples_.size(), failed);
        return failed;
    }

  private:
    mutable std::mutex mutex_;
    std::vector<Sample> samples_;
};

// One request before it is sent. Empty strings mean absent: Send sets no content type without a
// body and no Idempotency-Key without a key.
struct Call {
    std::string route;  // for the table
    http::verb method;
    std::string target;
    std::string body;
    std::string key;  // Idempotency-Key
};

// Builds a version 4 UUID: 32 hex digits with dashes after the 8th, 12th, 16th and 20th. Digit 12,
// counted from zero, is the version, 4, and digit 16 the variant, one of 8, 9, a and b. The same
// generator state gives the same id.
std::string NewDeviceId(std::mt19937_64& random) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string id;
    for (int i = 0; i < 32; ++i) {
        char c = kHex[random() % 16];
        if (i == 12) c = '4';
        if (i == 16) c = kHex[8 + random() % 4];
        id += c;
        if (i == 7 || i == 11 || i == 15 || i == 19) id += '-';
    }
    return id;
}

// One simulated player: a coroutine with one connection for its whole life. The settings, results
// and budget are references that must outlive it; the generator is seeded with the index, so a
// player's timetable is the same in each run.
class Player {
  public:
    Player(int index, const Settings& settings, Results& results, std::atomic<long>& budget,
           Clock::time_point start)
        : index_(index),
          settings_(settings),
          results_(results),
          budget_(budget),
          start_(start),
          random_(index) {}

    // Signs up, then sends one request per interval until the planned time passes the run's end.
    // It stops early when the connection breaks or the budget is spent.
    asio::awaitable<void> Run() {
        auto executor = co_await asio::this_coro::executor;
        beast::tcp_stream stream(executor);
        // Each player its own source address, so that limits per address see separate players.
        const auto local = asio::ip::make_address_v4(
            0x7f010001u + static_cast<unsigned>(index_ / 250) * 256u + static_cast<unsigned>(index_ % 250));
        beast::error_code error;
        stream.socket().open(tcp::v4(), error);
        stream.socket().bind({local, 0}, error);
        if (error) {
            results_.Add({"connect", 0, false});
            co_return;
        }
        // The outcome is not looked at here: after a failed connect the write of the sign-up
        // fails, and Send records that as a failed request.
        co_await stream.async_connect(tcp::endpoint(asio::ip::make_address(settings_.host), settings_.port),
                                      kAwait);

        const auto deviceId = NewDeviceId(random_);
        const auto secret = server::RandomBytes(32);
        const nlohmann::json signUp{{"device_id", deviceId},
                                    {"secret", server::EncodeBase64Url(secret.data(), secret.size())},
                                    {"display_name", "load" + std::to_string(index_)}};
        // Spreads the players over the first interval, so they do not all send at the same moment:
        // with an interval of 2 s, a draw of 250 starts this player at 0.5 s.
        const auto spread =
            std::chrono::duration<double>(settings_.intervalSeconds * (random_() % 1000) / 1000.0);
        auto planned = start_ + std::chrono::duration_cast<Clock::duration>(spread);
        const auto end = start_ + std::chrono::duration_cast<Clock::duration>(
                                      std::chrono::duration<double>(settings_.durationSeconds));
        // Named, not a braced temporary: g++ 12 frees a braced argument of a coroutine twice.
        const Call signUpCall{"POST /v1/accounts", http::verb::post, "/v1/accounts", signUp.dump(), ""};
        auto answer = co_await Send(stream, planned, signUpCall);
        if (!answer) co_return;
        // From here on Send adds the token to each request; the sign-up itself goes out without
        // one.
        token_ = nlohmann::json::parse(*answer, nullptr, false).value("token", "");

        // Made once, so producing and encoding the data does not cost time between the requests.
        const std::string data = server::EncodeBase64(server::RandomBytes(2048));
        std::int64_t revision = 0;
        std::int64_t setRevision = 0;
        for (int step = 0;; ++step) {
            // The next time follows from the last planned one, not from the answer, so a slow
            // server cannot stretch the timetable. With requests planned at 4, 6 and 8 s and the
            // first answered at 9 s, the other two go out late, and their latencies include the 3
            // s and more they waited.
            planned += std::chrono::duration_cast<Clock::duration>(
                std::chrono::duration<double>(settings_.intervalSeconds));
            // Judges the plan, not the clock. With a start at 0.5 s, an interval of 2 s and a
            // duration of 20 s, the loop sends at 2.5 to 18.5 s, nine requests, and ends at 20.5
            // s.
            if (planned >= end) break;
            Call call;
            // A fixed cycle of eight: two scores, two single saves, a look at the leaderboard, a
            // save's metadata, and a set written and read back. All players go through it in the
            // same order, each shifted by its own start.
            switch (step % 8) {
                case 0:
                case 4:
                    call = {"POST /v1/leaderboards/*/scores", http::verb::post,
                            "/v1/leaderboards/top_wave/scores", nlohmann::json{{"score", step + 1}}.dump(),
                            ""};
                    break;
                case 1:
                    call = {"GET /v1/leaderboards/*", http::verb::get, "/v1/leaderboards/top_wave?limit=100",
                            "", ""};
                    break;
                case 2:
                case 5:
                    // `revision` is the one from the last reply that held a saved game, so each
                    // write builds on the state the server reported. The step makes the key differ
                    // from write to write.
                    call = {"PUT /v1/me/saves/*", http::verb::put, "/v1/me/saves/GI1ceRfg8s4JmA.icfg",
                            nlohmann::json{{"base_revision", revision},
                                           {"played_time_ms", step * 1000},
                                           {"description", "load"},
                                           {"data", data}}
                                .dump(),
                            "s" + std::to_string(step)};
                    break;
                case 3:
                    call = {"GET /v1/me/saves/*?fields=meta", http::verb::get,
                            "/v1/me/saves/GI1ceRfg8s4JmA.icfg?fields=meta", "", ""};
                    break;
                case 6:
                    call = {"PUT /v1/me/save-set", http::verb::put, "/v1/me/save-set",
                            nlohmann::json{
                                {"base_set_revision", setRevision},
                                {"played_time_ms", step * 1000},
                                {"snapshots",
                                 {{{"name", "NLV7xdE5Bgd1E.icfg"}, {"description", "load"}, {"data", data}}}}}
                                .dump(),
                            "set" + std::to_string(step)};
                    break;
                default:
                    call = {"GET /v1/me/save-set", http::verb::get, "/v1/me/save-set", "", ""};
                    break;
            }
            auto reply = co_await Send(stream, planned, call);
            if (!reply) co_return;
            // An unreadable body becomes a discarded value and not an exception. Replies without a
            // revision, error replies among them, leave both numbers as they are.
            const auto json = nlohmann::json::parse(*reply, nullptr, false);
            if (json.is_object() && json.contains("saved_game"))
                revision = json["saved_game"].value("revision", revision);
            if (json.is_object() && json.contains("set_revision"))
                setRevision = json.value("set_revision", setRevision);
        }
        stream.socket().shutdown(tcp::socket::shutdown_both, error);
    }

  private:
    // Waits for the planned time, sends, and records the latency from the plan; nullopt on a failure
    // of the connection, which ends this player.
    asio::awaitable<std::optional<std::string>> Send(beast::tcp_stream& stream, Clock::time_point planned,
                                                     Call call) {
        // fetch_sub returns the value from before: with 1 left this request is sent, and the next
        // caller sees 0 and stops. A request refused here is no failure and gets no sample. The
        // unit is taken before the wait, so requests still waiting for their time are already paid
        // for.
        if (budget_.fetch_sub(1) <= 0) co_return std::nullopt;
        asio::steady_timer timer(co_await asio::this_coro::executor);
        timer.expires_at(planned);
        // If the planned time has passed, the wait ends at once and the request goes out late.
        co_await timer.async_wait(kAwait);
        http::request<http::string_body> request{call.method, call.target, 11};
        request.set(http::field::host, settings_.host);
        if (!token_.empty()) request.set(http::field::authorization, "Bearer " + token_);
        // The player's index keeps the keys of different players apart: step 2 of player 7 sends
        // "s2-7".
        if (!call.key.empty()) request.set("Idempotency-Key", call.key + "-" + std::to_string(index_));
        if (!call.body.empty()) request.set(http::field::content_type, "application/json");
        request.body() = call.body;
        request.prepare_payload();
        // One limit of 30 s for the write and the read together.
        stream.expires_after(std::chrono::seconds(30));
        auto [writeError, written] = co_await http::async_write(stream, request, kAwait);
        beast::flat_buffer buffer;
        http::response<http::string_body> response;
        beast::error_code readError;
        if (!writeError)
            std::tie(readError, std::ignore) = co_await http::async_read(stream, buffer, response, kAwait);
        // Counts from the plan, so the time a request spent behind an earlier slow one is part of
        // its latency.
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - planned).count();
        // The connection's errors have to be tested as well: a response that was never read still
        // holds its default status, 200. A 429 counts as failed here.
        const bool ok = !writeError && !readError && response.result_int() < 300;
        results_.Add({call.route, ms, ok});
        // Shows the first refused request of each player as an example; the order of the tests
        // keeps the counter still for good answers and broken connections.
        if (!ok && !writeError && !readError && failuresShown_++ < 1)
            std::cerr << call.route << ": " << response.result_int() << " " << response.body() << "\n";
        // Only a broken connection ends the player. An error status is a sample like any other,
        // and its body goes back to Run.
        if (writeError || readError) co_return std::nullopt;
        co_return response.body();
    }

    int index_;
    const Settings& settings_;
    Results& results_;
    std::atomic<long>& budget_;
    Clock::time_point start_;
    std::mt19937_64 random_;
    std::string token_;
    int failuresShown_ = 0;
};

// Whole cloud saves: the twelve files of a played game written as one set and read back, each round
// by a new player (the set has its own rate limit per player).
int SaveSetRounds(const Settings& settings, const SpawnedServer* server) {
    // Read and encoded once, before any clock starts; each round sends the same set.
    nlohmann::json snapshots = nlohmann::json::array();
    std::size_t bytes = 0;
    for (const auto& entry : std::filesystem::directory_iterator(settings.savesDir)) {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), {});
        bytes += text.size();
        snapshots.push_back({{"name", entry.path().filename().string()},
                             {"description", "round"},
                             {"data", server::EncodeBase64({text.begin(), text.end()})}});
    }
    asio::io_context io;
    double putMs = 0;
    double getMs = 0;
    // Read after the files are loaded and before the first round, so the difference at the end
    // covers the rounds alone.
    const double cpuBefore = server ? server->CpuSeconds() : 0;
    for (int round = 0; round < settings.saveSetRounds; ++round) {
        // A new player from a new address each round: account creation is limited per address.
        tcp::socket socket(io);
        socket.open(tcp::v4());
        socket.bind({asio::ip::make_address_v4(0x7f020001u + static_cast<unsigned>(round / 250) * 256u +
                                               static_cast<unsigned>(round % 250)),
                     0});
        socket.connect({asio::ip::make_address(settings.host), settings.port});
        // Sends one request on this round's connection and returns the parsed answer. Any status
        // but 200 and 201 throws, because a mean over failed rounds would say nothing.
        const auto exchange = [&](http::verb verb, const std::string& target, const std::string& body,
                                  const std::string& token, const std::string& key) {
            http::request<http::string_body> request{verb, target, 11};
            request.set(http::field::host, settings.host);
            if (!token.empty()) request.set(http::field::authorization, "Bearer " + token);
            if (!key.empty()) request.set("Idempotency-Key", key);
            request.body() = body;
            request.prepare_payload();
            http::write(socket, request);
            beast::flat_buffer buffer;
            http::response<http::string_body> response;
            http::read(socket, buffer, response);
            if (response.result_int() != 200 && response.result_int() != 201)
                throw std::runtime_error(target + ": " + std::to_string(response.result_int()) + " " +
                                         response.body());
            return nlohmann::json::parse(response.body());
        };
        // A seed of its own gives each round another device id, and so a new account.
        std::mt19937_64 random(static_cast<unsigned long>(round) + 1000);
        const auto secret = server::RandomBytes(32);
        const auto account =
            exchange(http::verb::post, "/v1/accounts",
                     nlohmann::json{{"device_id", NewDeviceId(random)},
                                    {"secret", server::EncodeBase64Url(secret.data(), secret.size())},
                                    {"display_name", "round"}}
                         .dump(),
                     "", "");
        const std::string token = account["token"];
        // Built before the clock starts, so the PUT time holds no JSON work for the request. The
        // base revision is 0 because a new player has no set yet.
        const std::string body = nlohmann::json{
            {"base_set_revision", 0},
            {"played_time_ms", 1000},
            {"snapshots", snapshots}}.dump();
        auto started = Clock::now();
        // The measured time runs until `exchange` returns and so includes parsing the answer.
        exchange(http::verb::put, "/v1/me/save-set", body, token, "round");
        putMs += std::chrono::duration<double, std::milli>(Clock::now() - started).count();
        started = Clock::now();
        const auto set = exchange(http::verb::get, "/v1/me/save-set", "", token, "");
        getMs += std::chrono::duration<double, std::milli>(Clock::now() - started).count();
        // Compares the number of snapshots only, not their contents.
        if (set["snapshots"].size() != snapshots.size()) throw std::runtime_error("the set came back short");
    }
    // At least 1, since main comes here only when rounds were asked for. Kept as a double for the
    // divisions below.
    const double rounds = settings.saveSetRounds;
    std::printf("save-set of %zu snapshots (%zu bytes): PUT %.2f ms, GET %.2f ms wall (mean of %d)",
                snapshots.size(), bytes, putMs / rounds, getMs / rounds, settings.saveSetRounds);
    if (server)
        std::printf("; server CPU %.2f ms a round (sign-up, PUT and GET)",
                    (server->CpuSeconds() - cpuBefore) * 1000 / rounds);
    std::printf("\n");
    return 0;
}

}  // namespace

// Parses, starts a server if asked to, then runs either the save-set rounds or the players, never
// both.
int main(int argc, char** argv) {
    Settings settings = ParseArgs(argc, argv);
    // Comes before the first use of random bytes, in either mode.
    server::StartCrypto();
    try {
        // Declared before the io_context and the players, so it is destroyed after them: the
        // server gets its SIGTERM when their connections are gone. An exception on the way out
        // stops it as well.
        std::unique_ptr<SpawnedServer> spawned;
        if (!settings.spawnServer.empty()) {
            spawned = std::make_unique<SpawnedServer>(settings.spawnServer, settings);
            std::printf("server start to first answer: %.1f ms\n", spawned->StartToFirstAnswerMs());
        }
        if (settings.saveSetRounds > 0) return SaveSetRounds(settings, spawned.get());

        asio::io_context io;
        Results results;
        std::atomic<long> budget{settings.maxRequests};
        // A little in the future, which leaves time to create and connect the players before the
        // first planned request.
        const auto start = Clock::now() + std::chrono::milliseconds(200);
        // Bounded whatever the server does: the run ends at its duration plus the longest time-out.
        asio::steady_timer hardStop(io, std::chrono::duration_cast<Clock::duration>(
                                            std::chrono::duration<double>(settings.durationSeconds + 31)));
        // A cancelled wait also ends here, with an error, and must not stop the loop.
        hardStop.async_wait([&](const beast::error_code& error) {
            if (!error) io.stop();
        });
        // Held by pointer because the coroutines keep using their Player while the vector grows
        // and moves its elements.
        std::vector<std::unique_ptr<Player>> players;
        int running = settings.players;
        for (int i = 0; i < settings.players; ++i) {
            players.push_back(std::make_unique<Player>(i, settings, results, budget, start));
            // Called when a player ends, by an exception too, so the count always reaches 0. The
            // last one cancels the timer, which would otherwise keep io.run() going until the hard
            // stop. A plain int is enough, as these calls all run inside io.run() on this thread.
            asio::co_spawn(io, players.back()->Run(), [&](const std::exception_ptr&) {
                if (--running == 0) hardStop.cancel();
            });
        }
        io.run();
        std::printf("%d players, %.0f s, one request every %.1f s each\n", settings.players,
                    settings.durationSeconds, settings.intervalSeconds);
        // A single failed request makes the exit code 1, so a script can use the run as a check.
        return results.Print() == 0 ? 0 : 1;
    } catch (const std::exception& error) {
        std::cerr << "server_load: " << error.what() << "\n";
        return 1;
    }
}
