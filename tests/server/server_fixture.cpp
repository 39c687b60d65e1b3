/*
 * Runs the real server as a child process for each test and talks to it over loopback sockets.
 * ServerTest::SetUp makes a folder, on request a throwaway PostgreSQL database, and a
 * ServerProcess, which learns its port from a file the child writes. Requests go from SignUp, As
 * and Post through Call, which writes the HTTP text, to Exchange, which sends it, collects the
 * reply and parses it into an HttpAnswer. A failed connection or unreadable reply throws nothing;
 * the answer just has no status filled in. TearDown stops the child before the database and the
 * folder go.
 */
#include "server_fixture.h"

#include <arpa/inet.h>
#include <libpq-fe.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <random>
#include <thread>

#include <boost/beast/http.hpp>

#include "server/crypto.h"

namespace {

// The process id and a random number keep test processes running side by side out of each other's
// folders.
std::filesystem::path NewFolder() {
    static std::mt19937_64 random(std::random_device{}());
    auto folder = std::filesystem::temp_directory_path() /
                  ("zibbet-server-test-" + std::to_string(::getpid()) + "-" + std::to_string(random()));
    std::filesystem::create_directories(folder);
    return folder;
}

}  // namespace

PostgresDatabase::PostgresDatabase() {
    static std::mt19937_64 random(std::random_device{}());
    // Only lower-case letters, digits and underscores, so the name can stand unquoted in SQL. The
    // remainder keeps the random part to nine digits, well within PostgreSQL's limit on identifier
    // length.
    name_ = "zibbet_test_" + std::to_string(::getpid()) + "_" + std::to_string(random() % 1000000000);
    if (!Configured()) return;
    server_ = std::getenv("ZIBBET_TEST_POSTGRES");
    made_ = Admin("CREATE DATABASE " + name_);
}

PostgresDatabase::~PostgresDatabase() {
    // PostgreSQL refuses to drop a database that still has sessions; FORCE ends them first.
    // Nothing is dropped unless the creation succeeded.
    if (made_) Admin("DROP DATABASE " + name_ + " WITH (FORCE)");
}

// A variable that is set but empty counts as not configured.
bool PostgresDatabase::Configured() {
    const char* address = std::getenv("ZIBBET_TEST_POSTGRES");
    return address && *address;
}

std::string PostgresDatabase::Address() const {
    return server_ + (server_.ends_with('/') && !server_.ends_with("://") ? "" : "/") + name_;
}

// Opens a connection for each statement. Failures are recorded in the running test and returned as
// false, not thrown, so the destructor can call this too.
bool PostgresDatabase::Admin(const std::string& statement) const {
    PGconn* conn = PQconnectdb(server_.c_str());
    bool done = false;
    if (PQstatus(conn) == CONNECTION_OK) {
        PGresult* result = PQexec(conn, statement.c_str());
        // This status is for commands that return no rows, so a SELECT sent through here would
        // count as failed.
        done = PQresultStatus(result) == PGRES_COMMAND_OK;
        if (!done) ADD_FAILURE() << statement << ": " << PQresultErrorMessage(result);
        PQclear(result);
    } else {
        ADD_FAILURE() << "no PostgreSQL at " << server_ << ": " << PQerrorMessage(conn);
    }
    // libpq needs this even after a failed connection, and the error text above has to be read
    // before it.
    PQfinish(conn);
    return done;
}

std::string TestRedis() {
    const char* address = std::getenv("ZIBBET_TEST_REDIS");
    return address ? address : "";
}

ServerProcess::ServerProcess(std::filesystem::path folder, std::vector<std::string> extraArgs,
                             std::string database)
    : folder_(std::move(folder)), extraArgs_(std::move(extraArgs)), database_(std::move(database)) {}

// A test that ends early still leaves no server running.
ServerProcess::~ServerProcess() {
    if (pid_ > 0) Kill();
}

void ServerProcess::Start() {
    const auto portFile = folder_ / "port";
    // A restart uses the same folder. With the old file left in place, the loop below would take
    // the previous server's port at once.
    std::filesystem::remove(portFile);
    // Port 0 lets the system pick a free port, so servers of parallel tests do not collide.
    std::vector<std::string> args{
        ZIBBET_SERVER_EXECUTABLE, "serve",      "--listen", "127.0.0.1:0", "--port-file",
        portFile.string(),        "--database", Database(), "--token-key", KeyFile().string()};
    args.insert(args.end(), extraArgs_.begin(), extraArgs_.end());
    const std::string log = (folder_ / "server.log").string();
    pid_ = ::fork();
    // The argument pointers refer to strings in args, which stay alive until execv replaces the
    // process. Only a failed execv reaches _exit, which skips the exit handlers inherited from the
    // test program.
    if (pid_ == 0) {
        std::vector<char*> argv;
        for (auto& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        // A test that dies (an abort under a sanitizer) takes its server with it, and neither holds
        // ctest's output pipe open.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        FILE* err = std::freopen(log.c_str(), "a", stderr);
        FILE* out = std::freopen(log.c_str(), "a", stdout);
        (void)err;
        (void)out;
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ASSERT_GT(pid_, 0);
    // 1000 rounds of 10 ms make the ten seconds named in the failure below.
    for (int i = 0; i < 1000; ++i) {
        std::ifstream in(portFile);
        // A missing or still empty file fails the read, and the next round tries again.
        if (in >> port_ && port_ > 0) return;
        int status = 0;
        // The child has ended and this call has reaped it. Clearing pid_ keeps Stop and Kill from
        // signalling an id the system may hand to another process.
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            FAIL() << "zibbet-server exited at start; its log: " << log;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    FAIL() << "zibbet-server wrote no port file in 10 s";
}

// Blocks until the child ends, then clears pid_ so it is not waited for twice. An exit code comes
// back as it is and a death by signal as a negative number, so SIGKILL gives -9.
int ServerProcess::Wait() {
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

int ServerProcess::Stop() {
    if (pid_ <= 0) return -1;
    ::kill(pid_, SIGTERM);
    return Wait();
}

// Waiting after the signal reaps the child, which would otherwise stay behind as a zombie.
void ServerProcess::Kill() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    Wait();
}

// With exceptions off, text that is not JSON gives a discarded value, which is not an object; Code
// then returns an empty string.
nlohmann::json HttpAnswer::Json() const {
    return nlohmann::json::parse(body, nullptr, false);
}

std::string HttpAnswer::Code() const {
    const auto json = Json();
    return json.is_object() && json.contains("code") && json["code"].is_string()
               ? json["code"].get<std::string>()
               : "";
}

std::string HttpAnswer::Header(const std::string& lowercaseName) const {
    const auto found = headers.find(lowercaseName);
    return found == headers.end() ? std::string() : found->second;
}

// Returns a connected socket that the caller must close, or -1.
int Connect(unsigned short port, const std::string& from) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    sockaddr_in local{};
    local.sin_family = AF_INET;
    ::inet_pton(AF_INET, from.c_str(), &local.sin_addr);
    if (from != "127.0.0.1" && ::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) {
        ::close(fd);
        return -1;
    }
    sockaddr_in remote{};
    remote.sin_family = AF_INET;
    remote.sin_port = htons(port);
    ::inet_pton(AF_INET, "127.0.0.1", &remote.sin_addr);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&remote), sizeof remote) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Sends the bytes untouched, so malformed requests are possible. Reading ends when the server
// closes or the time is up, and whatever arrived by then is parsed.
HttpAnswer Exchange(unsigned short port, const std::string& bytes, const std::string& from, double seconds) {
    HttpAnswer answer;
    const int fd = Connect(port, from);
    if (fd < 0) return answer;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    const auto left = [&] {
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        // Clamped at zero because poll takes a negative time-out as waiting without end.
        return static_cast<int>(std::max<std::int64_t>(0, ms.count()));
    };
    std::string received;
    std::size_t sent = 0;
    char chunk[65536];
    // Read while sending, as the server may answer (and stop reading) before the request is all out.
    while (left() > 0) {
        // Asks for writability only while bytes remain. An idle socket is nearly always writable,
        // so poll would otherwise return at once and the loop would spin.
        pollfd watch{fd, static_cast<short>(POLLIN | (sent < bytes.size() ? POLLOUT : 0)), 0};
        if (::poll(&watch, 1, left()) <= 0) break;
        if (watch.revents & POLLIN) {
            const ssize_t got = ::recv(fd, chunk, sizeof chunk, 0);
            if (got <= 0) break;
            received.append(chunk, static_cast<std::size_t>(got));
        } else if (watch.revents & POLLOUT) {
            const ssize_t put = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (put <= 0) {
                // Counts the request as sent after a failure, so the loop goes on to read an
                // answer the server may have given before it stopped reading.
                sent = bytes.size();
            } else {
                sent += static_cast<std::size_t>(put);
            }
        } else {
            break;
        }
    }
    ::close(fd);

    namespace http = boost::beast::http;
    http::response_parser<http::string_body> parser;
    // Beast limits body size by default; this lifts the limit so that long answers parse.
    parser.body_limit(boost::none);
    parser.skip(false);
    boost::beast::error_code error;
    std::size_t used = 0;
    // The parser may take the bytes in several steps, such as head and then body. Wanting more is
    // no failure, and a step of zero ends the loop before it can repeat forever.
    while (used < received.size() && !parser.is_done()) {
        const std::size_t step =
            parser.put(boost::asio::buffer(received.data() + used, received.size() - used), error);
        if (error && error != http::error::need_more) break;
        if (step == 0) break;
        used += step;
    }
    // An answer without a declared length ends where the connection does, and the parser has to be
    // told so.
    if (!parser.is_done() && parser.got_some()) parser.put_eof(error);
    if (!parser.is_header_done()) return answer;
    const auto& message = parser.get();
    answer.status = static_cast<int>(message.result_int());
    for (const auto& field : message) {
        std::string name(field.name_string());
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // A repeated header keeps only its last value.
        answer.headers[name] = std::string(field.value());
    }
    answer.body = message.body();
    return answer;
}

HttpAnswer Call(unsigned short port, const std::string& method, const std::string& target,
                const std::string& body, const Headers& headers, const std::string& from) {
    std::string request = method + " " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n";
    // POST and PUT declare a length even for an empty body, so the server can tell where the
    // request ends.
    if (!body.empty() || method == "POST" || method == "PUT")
        request +=
            "Content-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) + "\r\n";
    for (const auto& [name, value] : headers) request += name + ": " + value + "\r\n";
    request += "\r\n" + body;
    return Exchange(port, request, from);
}

Device NewDevice() {
    server::StartCrypto();
    auto bytes = server::RandomBytes(16);
    // Shapes the random bytes into a version 4 UUID: the high half of byte 6 becomes 4 (0xab turns
    // into 0x4b), and the top two bits of byte 8 become 10 (0xff turns into 0xbf).
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0f) | 0x40);
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3f) | 0x80);
    const std::string hex = server::Hex(bytes.data(), bytes.size());
    const std::string id = hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" +
                           hex.substr(16, 4) + "-" + hex.substr(20);
    const auto secret = server::RandomBytes(32);
    return Device{id, server::EncodeBase64Url(secret.data(), secret.size())};
}

void ServerTest::SetUp() {
    folder_ = NewFolder();
    // Any value switches this on, even an empty one. Redis is considered only together with
    // PostgreSQL.
    if (std::getenv("ZIBBET_TEST_SERVER_ON_POSTGRES")) {
        postgres_ = std::make_unique<PostgresDatabase>();
        ASSERT_TRUE(postgres_->Made()) << "ZIBBET_TEST_SERVER_ON_POSTGRES needs ZIBBET_TEST_POSTGRES";
        if (!TestRedis().empty()) sharedArgs_ = {"--rank-index", TestRedis()};
    }
    StartServer();
}

void ServerTest::TearDown() {
    if (server_ && server_->Running()) {
        EXPECT_EQ(server_->Stop(), 0) << "zibbet-server did not drain cleanly";
    }
    // The process goes before the database it uses, and the folder with its log goes last.
    server_.reset();
    postgres_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

void ServerTest::StartServer(std::vector<std::string> extraArgs) {
    // A restart keeps the folder and the database, so stored data carries over. Arguments from an
    // earlier call do not; only sharedArgs_ is added again.
    if (server_ && server_->Running()) server_->Stop();
    extraArgs.insert(extraArgs.begin(), sharedArgs_.begin(), sharedArgs_.end());
    server_ =
        std::make_unique<ServerProcess>(folder_, std::move(extraArgs), postgres_ ? postgres_->Address() : "");
    server_->Start();
}

Player ServerTest::SignUp(const std::string& name, const std::string& from) {
    Player player{NewDevice(), "", ""};
    auto body = player.device.Credentials();
    body["display_name"] = name;
    const HttpAnswer answer = Post("/v1/accounts", body, from);
    EXPECT_EQ(answer.status, 201) << answer.body;
    const auto json = answer.Json();
    // After a refused sign-up the id and token stay empty. Without this check, reading a missing
    // field as a string would throw and hide the status failure above.
    if (json.is_object() && json.contains("token")) {
        player.playerId = json["player_id"];
        player.token = json["token"];
    }
    return player;
}

HttpAnswer ServerTest::As(const Player& player, const std::string& method, const std::string& target,
                          const std::string& body, Headers headers) {
    // The headers are taken by value, so adding the token leaves the caller's list as it was.
    headers.emplace_back("Authorization", "Bearer " + player.token);
    return Call(Port(), method, target, body, headers);
}

HttpAnswer ServerTest::Post(const std::string& target, const nlohmann::json& body, const std::string& from) {
    return Call(Port(), "POST", target, body.dump(), {}, from);
}
