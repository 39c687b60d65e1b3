// The real zibbet-server on 127.0.0.1, each test with a folder (database, key) of its own, and a
// plain client that speaks HTTP/1.1 over its own sockets, with time-outs, so no test can hang.
#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/crypto.h"

// A database made for one test on the PostgreSQL server that ZIBBET_TEST_POSTGRES names (a libpq
// address; "postgresql://" alone reads the PG* environment), dropped after it.
class PostgresDatabase {
  public:
    PostgresDatabase();
    ~PostgresDatabase();
    PostgresDatabase(const PostgresDatabase&) = delete;
    PostgresDatabase& operator=(const PostgresDatabase&) = delete;
    static bool Configured();
    bool Made() const { return made_; }
    std::string Address() const;

  private:
    bool Admin(const std::string& statement) const;
    std::string server_;
    std::string name_;
    bool made_ = false;
};

// The Redis that ZIBBET_TEST_REDIS names (redis://127.0.0.1:PORT), or "" when none is given.
std::string TestRedis();

class ServerProcess {
  public:
    // `database`: an address for --database; empty for an SQLite file in `folder`.
    ServerProcess(std::filesystem::path folder, std::vector<std::string> extraArgs = {},
                  std::string database = "");
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    // Starts the binary and waits for its port file.
    void Start();
    // SIGTERM; the exit status (or -signal).
    int Stop();
    // SIGKILL, as a crash would.
    void Kill();
    // Waits for the server to exit by itself; its exit status (or -signal).
    int Wait();
    bool Running() const { return pid_ > 0; }
    pid_t Pid() const { return pid_; }
    unsigned short Port() const { return port_; }
    std::string Database() const { return database_.empty() ? (folder_ / "games.db").string() : database_; }
    std::filesystem::path KeyFile() const { return folder_ / "token.key"; }
    std::filesystem::path Folder() const { return folder_; }

  private:
    std::filesystem::path folder_;
    std::vector<std::string> extraArgs_;
    std::string database_;
    pid_t pid_ = -1;
    unsigned short port_ = 0;
};

struct HttpAnswer {
    int status = 0;                              // 0: no answer
    std::map<std::string, std::string> headers;  // names in lowercase
    std::string body;
    nlohmann::json Json() const;
    std::string Code() const;  // the problem's code, or ""
    std::string Header(const std::string& lowercaseName) const;
};

using Headers = std::vector<std::pair<std::string, std::string>>;

// A connected socket from the address `from` (a 127.x.y.z), or -1.
int Connect(unsigned short port, const std::string& from = "127.0.0.1");
// Sends `bytes` and reads until the server closes or `seconds` pass.
HttpAnswer Exchange(unsigned short port, const std::string& bytes, const std::string& from = "127.0.0.1",
                    double seconds = 15);
HttpAnswer Call(unsigned short port, const std::string& method, const std::string& target,
                const std::string& body = "", const Headers& headers = {},
                const std::string& from = "127.0.0.1");

struct Device {
    std::string id;
    std::string secret;
    nlohmann::json Credentials() const { return {{"device_id", id}, {"secret", secret}}; }
};
Device NewDevice();

struct Player {
    Device device;
    std::string playerId;
    std::string token;
};

class ServerTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    // Restarts the server on its folder with other options.
    void StartServer(std::vector<std::string> extraArgs = {});

    Player SignUp(const std::string& name = "mina", const std::string& from = "127.0.0.1");
    HttpAnswer As(const Player& player, const std::string& method, const std::string& target,
                  const std::string& body = "", Headers headers = {});
    HttpAnswer Post(const std::string& target, const nlohmann::json& body,
                    const std::string& from = "127.0.0.1");
    unsigned short Port() const { return server_->Port(); }

    std::filesystem::path folder_;
    // With ZIBBET_TEST_SERVER_ON_POSTGRES set, every server test runs on a PostgreSQL database, and
    // with ZIBBET_TEST_REDIS too, with its limits and ranks in that Redis.
    std::unique_ptr<PostgresDatabase> postgres_;
    std::vector<std::string> sharedArgs_;
    std::unique_ptr<ServerProcess> server_;
};
