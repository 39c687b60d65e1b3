// Several server processes on one PostgreSQL and one Redis answer as one: saves, scores and the
// leaderboard, one limit across them, and a rank index that Redis may lose. Also the index's order and
// a Redis that cannot be reached.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "server/rank_index.h"
#include "server/redis/redis_client.h"
#include "server_fixture.h"

namespace {

namespace fs = std::filesystem;

// Starts real server processes and checks their answers over HTTP, next to direct checks of the
// index's arithmetic. The SharedStateDown tests need only an SQLite file and a Redis that is
// absent or restarted under the server. The TwoProcesses tests run A and B with Redis and C
// without it, all on one database: a write goes in at one process, is read back at another, and
// Board holds the answers of A and B against C's. The rebuild tests also read or damage the
// index's keys in Redis directly, then wait for the mark that ties the index to the current run of
// Redis.
constexpr std::int64_t kEpochUs = 1767225600LL * 1000 * 1000;  // the index's first minute
constexpr std::int64_t kMinuteUs = 60LL * 1000 * 1000;

// An index score keeps the score above 22 low bits and, in those bits, the minutes left until the
// last minute, so one numeric comparison ranks by score first and by earlier minute second. Score
// 5 in minute 1 gives 5 * 4194304 + 4194302; in minute 2 it is one less.
TEST(IndexScore, RanksTheHigherScoreThenTheEarlierMinute) {
    struct Row {
        const char* name;
        std::int64_t score;
        std::int64_t achievedUs;
        std::int64_t otherScore;
        std::int64_t otherAchievedUs;
        int order;  // 1: the first ranks above the other, 0: they tie
    };
    // Twenty-two bits number 4194304 minutes, roughly eight years from the epoch, so the last
    // minute is number 4194303 and leaves the low bits at zero.
    const std::int64_t lastMinute = kEpochUs + ((std::int64_t{1} << 22) - 1) * kMinuteUs;
    // The rows sit on the edges. Minute 1 ends one microsecond before 2 * kMinuteUs, so that time
    // still ties with its start. Times outside the range are clamped to its first or last minute,
    // so they can never borrow from or carry into the score's bits. The last row is the tightest
    // case between two scores: low bits all zero against low bits all one, a difference of exactly
    // 1.
    const Row rows[] = {
        {"a higher score ranks above an earlier one", 5, kEpochUs + 10 * kMinuteUs, 4, kEpochUs, 1},
        {"of equal scores the earlier minute", 5, kEpochUs + kMinuteUs, 5, kEpochUs + 2 * kMinuteUs, 1},
        {"within one minute they tie", 5, kEpochUs + kMinuteUs, 5, kEpochUs + 2 * kMinuteUs - 1, 0},
        {"before the epoch is the first minute", 5, kEpochUs - 86400LL * 1000000, 5, kEpochUs + 59000000, 0},
        {"after the last minute is the last minute", 5, lastMinute + 86400LL * 1000000, 5, lastMinute, 0},
        {"the top score still ranks above the one below", 2147483647, lastMinute, 2147483646, kEpochUs, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::int64_t first = server::IndexScore(row.score, row.achievedUs);
        const std::int64_t other = server::IndexScore(row.otherScore, row.otherAchievedUs);
        // Folds the comparison into 1, 0 or -1, so a pair ranked the wrong way round also fails a
        // row that expects a tie.
        EXPECT_EQ(first > other ? 1 : first == other ? 0 : -1, row.order);
    }
    // A Redis score is a double: the highest index score must be exact in one.
    const std::int64_t top = server::IndexScore(2147483647, kEpochUs);
    // The top score fills 31 bits and the minute 22, together 53, which is as many as a double's
    // significand holds. One more bit on either side would make neighbouring index scores round to
    // the same value.
    EXPECT_EQ(top, (std::int64_t{1} << 53) - 1);
    EXPECT_EQ(static_cast<std::int64_t>(static_cast<double>(top)), top);

    // Ninety seconds after the epoch lies in minute 1, which starts at 60 seconds.
    EXPECT_EQ(server::IndexMinuteStartUs(kEpochUs + 90000000), kEpochUs + kMinuteUs);
    // Minute 0 also takes in every earlier time, because those are clamped to it, so its start has
    // to be the smallest value there is and not the epoch itself.
    EXPECT_EQ(server::IndexMinuteStartUs(kEpochUs - 1), std::numeric_limits<std::int64_t>::min());
}

// The generator is seeded once per process and then advances, so two calls with the same name
// still get different folders; the process id keeps parallel test runs apart.
fs::path NewFolder(const std::string& name) {
    static std::mt19937_64 random(std::random_device{}());
    const fs::path folder = fs::temp_directory_path() / ("zibbet-shared-test-" + std::to_string(::getpid()) +
                                                         "-" + std::to_string(random()) + "-" + name);
    fs::create_directories(folder);
    return folder;
}

// A loopback port that nothing listens on.
unsigned short ClosedPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // The zeroed address leaves the port at 0, which asks the kernel to pick a free one at bind.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    ::inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    // Reads back the port the kernel chose. The socket is closed before returning, so OwnRedis can
    // bind a redis-server to the same port afterwards.
    socklen_t size = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
    ::close(fd);
    return ntohs(address.sin_port);
}

// The body for POST /v1/accounts: the device's id and secret together with the name to show.
nlohmann::json Credentials(const Device& device, const std::string& name) {
    auto body = device.Credentials();
    body["display_name"] = name;
    return body;
}

// The server is expected to start without its Redis and to refuse requests, so Redis may come up
// later. A malformed address is different: no waiting can mend it, so it has to end the start
// itself.
TEST(SharedStateDown, AnUnreachableRedisIsRefusedWith503AndSaysWhy) {
    const fs::path folder = NewFolder("down");
    const std::string port = std::to_string(ClosedPort());
    {
        // The inner block ends the server's life before its folder is removed below.
        ServerProcess server(folder, {"--rank-index", "redis://127.0.0.1:" + port});
        server.Start();
        const HttpAnswer signUp =
            Call(server.Port(), "POST", "/v1/accounts", Credentials(NewDevice(), "mina").dump());
        EXPECT_EQ(signUp.status, 503);
        EXPECT_EQ(signUp.Code(), "unavailable");
        // The detail must name the host and port, so whoever reads the answer can tell which Redis
        // is meant.
        EXPECT_NE(signUp.Json().value("detail", "").find("Redis at 127.0.0.1:" + port), std::string::npos)
            << signUp.body;
        EXPECT_FALSE(signUp.Header("retry-after").empty());
        EXPECT_EQ(Call(server.Port(), "GET", "/v1/health").status, 503) << "health said ok without its Redis";
        // An unreachable Redis must not spoil the shutdown either: SIGTERM still ends in exit
        // status 0.
        EXPECT_EQ(server.Stop(), 0);
    }
    // In turn: a foreign scheme, a port above 65535, a user name, and a path after the port.
    for (const char* bad : {"http://127.0.0.1:6379", "redis://127.0.0.1:99999", "redis://user@127.0.0.1",
                            "redis://127.0.0.1:6379/x"}) {
        SCOPED_TRACE(bad);
        // The command runs through the shell, hence the quotes around the path and the address.
        // std::system returns only when the command has ended, so this relies on the server giving
        // up by itself.
        const std::string command = std::string(ZIBBET_SERVER_EXECUTABLE) + " serve --listen 127.0.0.1:0 " +
                                    "--database '" + (folder / "games.db").string() + "' --rank-index '" +
                                    bad + "' 2>/dev/null";
        EXPECT_NE(std::system(command.c_str()), 0);
    }
    fs::remove_all(folder);
}

// A redis-server of the test's own, which it stops and starts again on one port, as a restart would.
class OwnRedis {
  public:
    // Takes the port from the caller and keeps it for the object's life, so a server given
    // Address() finds Redis at the same place after a Stop and Start.
    OwnRedis(fs::path folder, unsigned short port) : folder_(std::move(folder)), port_(port) {}
    ~OwnRedis() { Stop(); }
    OwnRedis(const OwnRedis&) = delete;
    OwnRedis& operator=(const OwnRedis&) = delete;
    std::string Address() const { return "redis://127.0.0.1:" + std::to_string(port_); }

    // Forks a redis-server and returns true once it answers PING, or false when it never does.
    // Persistence is switched off by the empty --save and by --appendonly no, so each Start begins
    // with no keys.
    bool Start() {
        pid_ = ::fork();
        // The child never returns from this block: it becomes redis-server or leaves with _exit,
        // which skips the exit handlers and buffered output it inherited from the test program.
        // The death signal takes redis-server down with the test process, even if that one
        // crashes.
        if (pid_ == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            const std::string port = std::to_string(port_);
            const std::string dir = folder_.string();
            const std::string log = (folder_ / "redis.log").string();
            ::execlp("redis-server", "redis-server", "--bind", "127.0.0.1", "--port", port.c_str(), "--save",
                     "", "--appendonly", "no", "--dir", dir.c_str(), "--logfile", log.c_str(), nullptr);
            ::_exit(127);
        }
        server::RedisClient probe(server::ParseRedisAddress(Address()));
        // Refused connections are normal while redis-server is still starting. Two hundred tries
        // with 25 ms between them allow about five seconds.
        for (int i = 0; i < 200; ++i) {
            try {
                if (probe.Run({"PING"}).text == "PONG") return true;
            } catch (const server::RedisUnreachable&) {
                std::this_thread::sleep_for(std::chrono::milliseconds(25));
            }
        }
        return false;
    }
    void Stop() {
        // Makes a second Stop harmless, as when the destructor follows an explicit one. It also
        // keeps a pid of -1 away from kill, where it would mean every process the user may signal.
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
        // Reached only after waitpid has reaped the child, so the old process has let go of the
        // port before the next Start binds it.
        pid_ = -1;
    }

  private:
    fs::path folder_;
    unsigned short port_;
    pid_t pid_ = -1;
};

TEST(SharedStateDown, AServerOutlivesARestartOfItsRedis) {
    // The test runs a Redis of its own and uses the variable only as a sign that the redis-server
    // binary is installed.
    if (TestRedis().empty()) GTEST_SKIP() << "needs redis-server; ZIBBET_TEST_REDIS says it is here";
    const fs::path folder = NewFolder("restart");
    OwnRedis redis(folder, ClosedPort());
    ASSERT_TRUE(redis.Start());
    ServerProcess server(folder, {"--rank-index", redis.Address()});
    ASSERT_NO_FATAL_FAILURE(server.Start());
    const Device device = NewDevice();
    // The same device each time: the first call creates the account, later ones sign in to it and
    // answer 200.
    const auto signIn = [&] {
        return Call(server.Port(), "POST", "/v1/accounts", Credentials(device, "mina").dump());
    };
    const auto account = signIn().Json();
    const std::string token = account.value("token", "");
    const std::string playerId = account.value("player_id", "");
    ASSERT_FALSE(token.empty());
    const auto report = [&](int score) {
        return Call(server.Port(), "POST", "/v1/leaderboards/top_wave/scores",
                    "{\"score\":" + std::to_string(score) + "}", {{"Authorization", "Bearer " + token}});
    };
    // Puts a score in the database and leaves the server with open Redis connections for the
    // restart to break.
    ASSERT_EQ(report(5).status, 200);

    // The pooled connections died with it: the next request is served on new ones.
    redis.Stop();
    ASSERT_TRUE(redis.Start());
    EXPECT_EQ(signIn().status, 200);

    redis.Stop();
    // With Redis down the report is refused, even though the database is there.
    EXPECT_EQ(report(6).status, 503);
    ASSERT_TRUE(redis.Start());  // empty, and a new run
    // Seven beats both 5 and 6, so "improved" is true whether or not the refused report of 6 left
    // a trace. The rank comes back as 1 although the new Redis started empty.
    const HttpAnswer after = report(7);
    EXPECT_EQ(after.Json(), (nlohmann::json{{"held", false}, {"improved", true}, {"rank", 1}})) << after.body;
    server::RedisClient client(server::ParseRedisAddress(redis.Address()));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    std::string indexed;
    // The rebuild runs beside the requests, so the test polls for up to ten seconds instead of
    // expecting the index right after the answer.
    while (indexed.empty() && std::chrono::steady_clock::now() < deadline) {
        // The key contains the installation's id, which this test does not know, so it searches by
        // pattern.
        const auto keys = client.Run({"KEYS", "zibbet:*:board:top_wave"});
        // The score counts only once the ready mark holds the run id of the Redis now answering.
        // Before that the set may be missing or half filled.
        if (!keys.items.empty() && client.Run({"GET", keys.items[0].text + ":ready"}).text == client.RunId())
            indexed = client.Run({"ZSCORE", keys.items[0].text, playerId}).text;
        if (indexed.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_FALSE(indexed.empty()) << "the index was not rebuilt in the new Redis";
    // Shifting out the 22 minute bits leaves the plain score.
    EXPECT_EQ(std::stoll(indexed) >> 22, 7) << "the index holds another score than the database";
    EXPECT_EQ(server.Stop(), 0);
    fs::remove_all(folder);
}

// Two processes with their limits and ranks in Redis, and a third that counts ranks in the database
// and keeps limits of its own: the answers every player reads must be the same from all three.
class TwoProcesses : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!PostgresDatabase::Configured() || TestRedis().empty())
            GTEST_SKIP() << "needs ZIBBET_TEST_POSTGRES and ZIBBET_TEST_REDIS (.ci/run gives both)";
        database_ = std::make_unique<PostgresDatabase>();
        ASSERT_TRUE(database_->Made());
        const std::vector<std::string> shared{"--rank-index", TestRedis()};
        // A starts first and alone, so its key file exists by the time it is copied below.
        a_ = std::make_unique<ServerProcess>(NewFolder("a"), shared, database_->Address());
        ASSERT_NO_FATAL_FAILURE(a_->Start());
        // One installation signs with one key.
        b_ = std::make_unique<ServerProcess>(NewFolder("b"), shared, database_->Address());
        c_ =
            std::make_unique<ServerProcess>(NewFolder("c"), std::vector<std::string>{}, database_->Address());
        // B and C are constructed but not yet started, so the key is in their folders when they
        // first look for it. Without a common key a token issued by one process would not be
        // accepted by the others.
        for (const ServerProcess* other : {b_.get(), c_.get()})
            fs::copy_file(a_->KeyFile(), other->KeyFile());
        ASSERT_NO_FATAL_FAILURE(b_->Start());
        ASSERT_NO_FATAL_FAILURE(c_->Start());
    }

    void TearDown() override {
        for (auto* server : {&a_, &b_, &c_}) {
            // TearDown also runs after a skipped or half-finished SetUp, when some of these
            // pointers are still null.
            if (!*server) continue;
            if ((*server)->Running()) {
                EXPECT_EQ((*server)->Stop(), 0);
            }
            fs::remove_all((*server)->Folder());
            server->reset();
        }
        // Comes last because PostgreSQL refuses to drop a database that still has connections, and
        // the servers hold some until they stop.
        database_.reset();
    }

    // The check is not fatal: after a failed sign-up the player comes back with an empty id and
    // token, and the calls that follow fail in turn.
    Player SignUp(const ServerProcess& server, const std::string& name) {
        Player player{NewDevice(), "", ""};
        const HttpAnswer answer =
            Call(server.Port(), "POST", "/v1/accounts", Credentials(player.device, name).dump());
        EXPECT_EQ(answer.status, 201) << answer.body;
        player.playerId = answer.Json().value("player_id", "");
        player.token = answer.Json().value("token", "");
        return player;
    }
    // Headers are taken by value because the player's token is appended to them.
    HttpAnswer As(const ServerProcess& server, const Player& player, const std::string& method,
                  const std::string& target, const std::string& body = "", Headers headers = {}) {
        headers.emplace_back("Authorization", "Bearer " + player.token);
        return Call(server.Port(), method, target, body, headers);
    }
    HttpAnswer Report(const ServerProcess& server, const Player& player, int score) {
        return As(server, player, "POST", "/v1/leaderboards/top_wave/scores",
                  "{\"score\":" + std::to_string(score) + "}");
    }
    // The player's view of the board, which all three processes must answer alike.
    nlohmann::json Board(const Player& player, const std::string& query = "") {
        std::vector<nlohmann::json> answers;
        for (const ServerProcess* server : {a_.get(), b_.get(), c_.get()}) {
            const HttpAnswer answer = As(*server, player, "GET", "/v1/leaderboards/top_wave" + query);
            EXPECT_EQ(answer.status, 200) << answer.body;
            answers.push_back(answer.Json());
        }
        EXPECT_EQ(answers[0], answers[2]) << "a process with Redis differs from the database's count";
        EXPECT_EQ(answers[1], answers[2])
            << "the second process with Redis differs from the database's count";
        return answers[2];
    }
    // Gives each entry as "name:score" in board order, so one comparison checks who is listed,
    // with what score, and in which order.
    static std::vector<std::string> Names(const nlohmann::json& board) {
        std::vector<std::string> names;
        for (const auto& entry : board["entries"])
            names.push_back(entry["display_name"].get<std::string>() + ":" + entry["score"].dump());
        return names;
    }

    std::unique_ptr<PostgresDatabase> database_;
    std::unique_ptr<ServerProcess> a_;
    std::unique_ptr<ServerProcess> b_;
    std::unique_ptr<ServerProcess> c_;
};

TEST_F(TwoProcesses, APlayersWritesSentToBothInTurnAllReadBack) {
    const Player mina = SignUp(*a_, "mina");
    const auto data = [](const std::string& text) {
        return server::EncodeBase64(std::vector<std::uint8_t>(text.begin(), text.end()));
    };
    // `base` is the revision the writer believes is current; with the manual policy a write on any
    // other base is refused and not merged. `key` marks retries of the same write.
    const auto save = [&](const ServerProcess& server, std::int64_t base, std::int64_t played,
                          const std::string& text, const std::string& key) {
        const nlohmann::json body{{"base_revision", base},
                                  {"played_time_ms", played},
                                  {"description", "d"},
                                  {"conflict_policy", "manual"},
                                  {"data", data(text)}};
        return As(server, mina, "PUT", "/v1/me/saves/GI1.icfg", body.dump(), {{"Idempotency-Key", key}});
    };
    // Revisions climb whichever process takes the write; a stale base is refused by either.
    for (int revision = 0; revision < 4; ++revision) {
        const ServerProcess& server = revision % 2 == 0 ? *b_ : *a_;
        const HttpAnswer put = save(server, revision, 1000 * revision, "v" + std::to_string(revision + 1),
                                    "k" + std::to_string(revision));
        ASSERT_EQ(put.status, 200) << put.body;
        EXPECT_EQ(put.Json()["saved_game"]["revision"], revision + 1);
        const ServerProcess& other = revision % 2 == 0 ? *a_ : *b_;
        EXPECT_EQ(As(other, mina, "GET", "/v1/me/saves/GI1.icfg?fields=meta").Json()["revision"],
                  revision + 1);
    }
    // The save stands at revision 4, so a write based on 2 is stale, even at A, which took the
    // last write itself.
    EXPECT_EQ(save(*a_, 2, 9000, "stale", "k-stale").Code(), "save.revision_mismatch");
    // Repeats the loop's last write, which A took, with the same key and body. B must return the
    // stored answer, revision 4; treated as a new write, its base of 3 would now be stale.
    const HttpAnswer replayed = save(*b_, 3, 3000, "v4", "k3");
    EXPECT_EQ(replayed.Json()["saved_game"]["revision"], 4) << "a retry on the other process wrote again";
    const HttpAnswer read = As(*a_, mina, "GET", "/v1/me/saves/GI1.icfg", "", {{"If-Match", "\"4\""}});
    ASSERT_EQ(read.status, 200) << read.body;
    EXPECT_EQ(read.Json()["data"], data("v4"));

    nlohmann::json snapshots = nlohmann::json::array();
    for (int i = 0; i < 12; ++i)
        snapshots.push_back(
            {{"name", "save" + std::to_string(i)}, {"description", "s"}, {"data", data("set")}});
    // The base is 4 because each of the four single saves above also moved the set's revision on
    // by one.
    const nlohmann::json set{{"base_set_revision", 4},
                             {"played_time_ms", 5000},
                             {"conflict_policy", "manual"},
                             {"snapshots", snapshots}};
    const HttpAnswer putSet =
        As(*b_, mina, "PUT", "/v1/me/save-set", set.dump(), {{"Idempotency-Key", "set"}});
    ASSERT_EQ(putSet.status, 200) << putSet.body;
    const auto readSet = As(*a_, mina, "GET", "/v1/me/save-set").Json();
    EXPECT_EQ(readSet["set_revision"], putSet.Json()["set_revision"]);
    // Writing a set leaves saves it does not name in place, so GI1.icfg is still there.
    EXPECT_EQ(readSet["snapshots"].size(), 13u) << "the twelve of the set and the single save";

    // Scores from both in turn; ties go to the earlier report whichever process took it; a score that
    // climbs too fast is seen by its owner only.
    const Player joon = SignUp(*b_, "joon");
    const Player sora = SignUp(*a_, "sora");
    struct Step {
        const ServerProcess* server;
        const Player* player;
        int score;
        nlohmann::json answer;
    };
    // The two fives will usually fall within one minute, where their index scores tie, so ranks 1
    // and 2 need a finer order than the index has. Mina's 4 leaves her 5 in place, at rank 2
    // behind sora. Joon's 1000 ranks first in his own answer, yet sora's repeated 9 still gets
    // rank 1, because his score does not count for others.
    const Step steps[] = {
        {a_.get(), &mina, 5, {{"held", false}, {"improved", true}, {"rank", 1}}},
        {b_.get(), &joon, 5, {{"held", false}, {"improved", true}, {"rank", 2}}},
        {a_.get(), &sora, 9, {{"held", false}, {"improved", true}, {"rank", 1}}},
        {b_.get(), &mina, 4, {{"held", true}, {"improved", false}, {"rank", 2}}},
        {a_.get(), &joon, 1000, {{"held", false}, {"improved", true}, {"rank", 1}}},
        {b_.get(), &sora, 9, {{"held", true}, {"improved", false}, {"rank", 1}}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.player->playerId + " " + std::to_string(step.score));
        EXPECT_EQ(Report(*step.server, *step.player, step.score).Json(), step.answer);
    }
    // Joon is missing altogether: his hidden 1000 has replaced his 5, and the older score is not
    // shown in its place.
    const auto minas = Board(mina);
    EXPECT_EQ(Names(minas), (std::vector<std::string>{"sora:9", "mina:5"}));
    EXPECT_EQ(minas["me"]["rank"], 2);
    const auto joons = Board(joon);
    EXPECT_EQ(Names(joons), (std::vector<std::string>{"joon:1000", "sora:9", "mina:5"}));
    EXPECT_EQ(joons["me"]["rank"], 1);

    // A page's cursor from one process leads on at another.
    const HttpAnswer first = As(*a_, joon, "GET", "/v1/leaderboards/top_wave?limit=2");
    ASSERT_TRUE(first.Json()["next"].is_string()) << first.body;
    const auto rest = As(*b_, joon, "GET",
                         "/v1/leaderboards/top_wave?limit=2&after=" + first.Json()["next"].get<std::string>())
                          .Json();
    ASSERT_EQ(rest["entries"].size(), 1u);
    EXPECT_EQ(rest["entries"][0]["rank"], 3);
    EXPECT_EQ(rest["entries"][0]["display_name"], "mina");

    // A deleted account leaves every process's board.
    ASSERT_EQ(As(*b_, sora, "DELETE", "/v1/me").status, 204);
    // Mina moves up alone; joon's 1000 stays hidden from her after the deletion too.
    EXPECT_EQ(Names(Board(mina)), (std::vector<std::string>{"mina:5"}));
}

TEST_F(TwoProcesses, OneLimitAndOneRevocationHoldAcrossBoth) {
    const Player mina = SignUp(*a_, "mina");
    const HttpAnswer code = As(*a_, mina, "POST", "/v1/me/link-codes");
    ASSERT_EQ(code.status, 201) << code.body;
    const Device guesser = NewDevice();
    // Each guess comes from the same device and the same address, so the tries add up wherever
    // they are sent.
    const auto link = [&](const ServerProcess& server, const std::string& typed) {
        auto body = guesser.Credentials();
        body["code"] = typed;
        body["on_existing"] = "fail";
        return Call(server.Port(), "POST", "/v1/links", body.dump());
    };
    // Five wrong codes in all, three at one process and two at the other: the right code is refused
    // at both, as each alone had seen fewer than five.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(link(i < 3 ? *a_ : *b_, "BBBB-BBBB").Code(), "link.code_wrong");
    for (const ServerProcess* server : {a_.get(), b_.get()}) {
        const HttpAnswer refused = link(*server, code.Json()["code"]);
        EXPECT_EQ(refused.status, 429) << refused.body;
        EXPECT_EQ(refused.Code(), "rate.limited");
    }

    // A burst of ten score reports, taken by both in turn; the eleventh is refused.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(Report(i % 2 == 0 ? *a_ : *b_, mina, i).status, 200) << i;
    EXPECT_EQ(Report(*a_, mina, 11).Code(), "rate.limited");
    EXPECT_EQ(Report(*b_, mina, 11).Code(), "rate.limited");

    // B knows the token; a sign-out at A ends it at B at once, not a minute later.
    ASSERT_EQ(As(*b_, mina, "GET", "/v1/me/save-set").status, 200);
    ASSERT_EQ(As(*a_, mina, "DELETE", "/v1/sessions/current").status, 204);
    EXPECT_EQ(As(*b_, mina, "GET", "/v1/me/save-set").Code(), "auth.invalid_token");
}

TEST_F(TwoProcesses, TheRankIndexIsRebuiltWhenRedisLosesIt) {
    std::vector<Player> players;
    // Each player signs up at one process and reports at the other. The scores are 10, 10, 11, 11,
    // 12, 12, and the earlier of a pair ranks first, so the order is p4, p5, p2, p3, p0, p1.
    for (int i = 0; i < 6; ++i) {
        players.push_back(SignUp(i % 2 == 0 ? *a_ : *b_, "p" + std::to_string(i)));
        ASSERT_EQ(Report(i % 2 == 0 ? *b_ : *a_, players.back(), 10 + i / 2).status, 200);  // pairs tie
    }
    std::string installation;
    server::OpenStorageAt(database_->Address())->Read([&](server::Sql& sql) {
        installation = server::TextAt(sql.Query("SELECT id FROM installation", {}).at(0), 0);
    });
    server::RedisClient redis(server::ParseRedisAddress(TestRedis()));
    // The braces are a Redis hash tag: in a cluster, keys with the same tag share a slot, so the
    // set and its ready mark stay together.
    const std::string set = "zibbet:{" + installation + "}:board:top_wave";
    // Ready, and built in this run of Redis.
    const auto ready = [&] {
        const auto built = [&] { return redis.Run({"GET", set + ":ready"}).text == redis.RunId(); };
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!built() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return built();
    };
    // The index as the database says it should be: every score, at its index score.
    const auto expectIndexMatchesTheDatabase = [&] {
        server::OpenStorageAt(database_->Address())->Read([&](server::Sql& sql) {
            const auto rows = sql.Query("SELECT player_id, score, achieved_us FROM scores", {});
            EXPECT_EQ(redis.Run({"ZCARD", set}).integer, static_cast<std::int64_t>(rows.size()));
            for (const auto& row : rows)
                EXPECT_EQ(redis.Run({"ZSCORE", set, server::TextAt(row, 0)}).text,
                          std::to_string(server::IndexScore(server::IntAt(row, 1), server::IntAt(row, 2))));
        });
    };
    ASSERT_TRUE(ready());
    expectIndexMatchesTheDatabase();
    const auto before = Board(players[0]);
    ASSERT_EQ(before["entries"].size(), 6u);

    // What a restarted Redis without persistence holds: nothing. Both processes notice at once.
    ASSERT_EQ(redis.Run({"DEL", set, set + ":ready"}).integer, 2);
    // Asked before waiting for the rebuild: p1 has the later of the two tens and must be last of
    // six even without an index.
    EXPECT_EQ(Board(players[1])["me"]["rank"], 6) << "ranks are wrong while the index is rebuilt";
    ASSERT_TRUE(ready()) << "the index was not rebuilt";
    expectIndexMatchesTheDatabase();
    EXPECT_EQ(Board(players[0]), before);
    // Twenty lifts p0 from rank 5 to 1, which pushes p4 to 2 and p5 to 3.
    EXPECT_EQ(Report(*a_, players[0], 20).Json()["rank"], 1);
    EXPECT_EQ(Board(players[5])["me"]["rank"], 3);

    // A Redis restarted from an older copy: its set lacks a score and holds one the database has
    // dropped since, under the mark of an earlier run.
    ASSERT_EQ(redis.Run({"ZREM", set, players[4].playerId}).integer, 1);
    // The stray 99 lies above every real score. Counted from this copy, p4 would have both it and
    // p0's 20 ahead and come out at rank 3, not 2.
    redis.Run(
        {"ZADD", set, std::to_string(server::IndexScore(99, kEpochUs)), "0123456789abcdef0123456789abcdef"});
    // Only the mark gives the copy away: its value is not the run id of the Redis now running.
    redis.Run({"SET", set + ":ready", "an-earlier-run"});
    EXPECT_EQ(Board(players[4])["me"]["rank"], 2);
    ASSERT_TRUE(ready()) << "the older copy was kept";
    expectIndexMatchesTheDatabase();
    EXPECT_EQ(Board(players[5])["me"]["rank"], 3);
}

}  // namespace
