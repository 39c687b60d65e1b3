// The storage layer below the routes: the shared SQL's placeholders, transactions, and the schema
// steps, on every back end. PostgreSQL runs when ZIBBET_TEST_POSTGRES names a server; each test gets
// a database of its own.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <thread>

#include "server/migrations.h"
#include "server/storage.h"
#include "server_fixture.h"

namespace {

// Runs the same checks against SQLite and PostgreSQL through server::Storage, whose Read and Write
// hand a callback an Sql to work with. The typed fixture makes a new database for each test, opens
// it and migrates it, so test bodies find the tables in place. A callback that throws makes Write
// undo its changes and pass the error on, and several tests lean on this from many threads at
// once. The last tests run the schema steps again, from several starts at once, and against a
// database marked with a later version.
std::string UniqueName(const char* prefix) {
    return prefix + std::to_string(::getpid()) + "_" + std::to_string(std::random_device{}());
}

struct SqliteBackend {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / (UniqueName("zibbet-storage-") + ".db");
    std::string Address() const { return path.string(); }
    // Removes the database along with the write-ahead log and shared-memory files SQLite may leave
    // beside it; one that does not exist is passed over. The storage has to be closed by then.
    ~SqliteBackend() {
        for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path.string() + suffix);
    }
};

struct PostgresBackend {
    PostgresDatabase database;
    std::string Address() const { return database.Address(); }
};

template <class Backend>
class Storage : public ::testing::Test {
  protected:
    void SetUp() override {
        // The branch must be `if constexpr`, since only PostgresBackend has a `database` member.
        // Skipping or failing here returns before anything is opened, so storage_ stays null.
        if constexpr (std::is_same_v<Backend, PostgresBackend>) {
            if (!PostgresDatabase::Configured()) GTEST_SKIP() << "ZIBBET_TEST_POSTGRES is not set";
            ASSERT_TRUE(backend_.database.Made());
        }
        storage_ = Open();
        server::Migrate(*storage_, 1);
    }
    // Closes the storage while the backend still exists, so the file or database is no longer in
    // use when the backend's destructor removes it.
    void TearDown() override { storage_.reset(); }
    std::unique_ptr<server::Storage> Open() const { return server::OpenStorageAt(backend_.Address()); }

    // Declared before storage_ and so destroyed after it, which keeps the same order even without
    // TearDown.
    Backend backend_;
    std::unique_ptr<server::Storage> storage_;
};

using Backends = ::testing::Types<SqliteBackend, PostgresBackend>;
// Gives the typed suites readable suffixes, Sqlite and Postgres, where GoogleTest would otherwise
// number them.
class BackendNames {
  public:
    template <class T>
    static std::string GetName(int) {
        return std::is_same_v<T, SqliteBackend> ? "Sqlite" : "Postgres";
    }
};
TYPED_TEST_SUITE(Storage, Backends, BackendNames);

TYPED_TEST(Storage, PlaceholdersBindByTheirNumberNotTheirOrder) {
    this->storage_->Read([](server::Sql& sql) {
        // SQLite takes "$2" for a name and numbers names as they first appear, so binding simply
        // by position would put "one" in the first column. The right row is "two", "one",
        // "twoone".
        const auto rows = sql.Query("SELECT $2, $1, $2 || $1", {std::string("one"), std::string("two")});
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(server::TextAt(rows[0], 0), "two");
        EXPECT_EQ(server::TextAt(rows[0], 1), "one");
        EXPECT_EQ(server::TextAt(rows[0], 2), "twoone");
    });
}

TYPED_TEST(Storage, ValuesComeBackAsTheyWent) {
    // Zero bytes at both ends catch cutting at a terminator, 0x5c and 0x27 are a backslash and a
    // quote that escaping could spoil, and 0xff is never valid in UTF-8.
    const std::vector<std::uint8_t> bytes{0, 1, 0x5c, 0x27, 0xff, 0};
    this->storage_->Write([&](server::Sql& sql) {
        // The number is -(2^53 + 1), the first one past the range where a double holds every
        // integer, so a detour through a double would change it.
        sql.Execute("INSERT INTO accounts (player_id, display_name, created_ms) VALUES ($1, $2, $3)",
                    {std::string("p"), std::string("\u00ed \\ ' \"x\""), std::int64_t{-9007199254740993}});
        sql.Execute(
            "INSERT INTO saves (player_id, name, revision, played_time_ms, description, modified_ms, data) "
            "VALUES ($1, $2, 1, 0, $3, 0, $4), ($1, $5, 1, 0, $3, 0, $6)",
            {std::string("p"), std::string("full"), std::string(""), server::Blob{bytes},
             std::string("empty"), server::Blob{}});
    });
    this->storage_->Read([&](server::Sql& sql) {
        const auto account = sql.Query("SELECT display_name, created_ms, NULL FROM accounts", {});
        ASSERT_EQ(account.size(), 1u);
        EXPECT_EQ(server::TextAt(account[0], 0), "\u00ed \\ ' \"x\"");
        EXPECT_EQ(server::IntAt(account[0], 1), -9007199254740993);
        EXPECT_TRUE(std::holds_alternative<std::nullptr_t>(account[0][2]));
        // "empty" sorts before "full", so row 0 is the save with no bytes. Its data must come back
        // as an empty blob and not as NULL. The window count puts the total, 2, in each row.
        const auto saves = sql.Query("SELECT name, data, COUNT(*) OVER () FROM saves ORDER BY name", {});
        ASSERT_EQ(saves.size(), 2u);
        EXPECT_TRUE(server::BlobAt(saves[0], 1).empty());
        EXPECT_FALSE(std::holds_alternative<std::nullptr_t>(saves[0][1]));
        EXPECT_EQ(server::BlobAt(saves[1], 1), bytes);
        EXPECT_EQ(server::IntAt(saves[1], 2), 2);
    });
}

TYPED_TEST(Storage, AFailedWriteUndoesOnlyItself) {
    std::vector<std::thread> writers;
    // The odd writers throw after their INSERT has run, so their rows have to be undone while
    // those of the writers beside them stay.
    for (int i = 0; i < 16; ++i) {
        writers.emplace_back([this, i] {
            try {
                this->storage_->Write([i](server::Sql& sql) {
                    sql.Execute(
                        "INSERT INTO accounts (player_id, display_name, created_ms) VALUES ($1, $2, 0)",
                        {"p" + std::to_string(i), std::string("n")});
                    if (i % 2) throw std::runtime_error("refused");
                });
            } catch (const std::runtime_error&) {  // the odd ones fail by design
            }
        });
    }
    for (auto& writer : writers) writer.join();
    this->storage_->Read([](server::Sql& sql) {
        const auto rows = sql.Query("SELECT player_id FROM accounts ORDER BY player_id", {});
        ASSERT_EQ(rows.size(), 8u);
        for (const auto& row : rows)
            EXPECT_EQ(std::stoi(server::TextAt(row, 0).substr(1)) % 2, 0) << server::TextAt(row, 0);
    });
    EXPECT_THROW(
        this->storage_->Write([](server::Sql& sql) { sql.Execute("INSERT INTO nowhere VALUES (1)", {}); }),
        std::runtime_error);
}

// A failure that ends the batch's whole transaction (on a full disk, say) fails the writes of that
// batch and leaves the writer running.
TEST(SqliteStorage, AWriteThatEndsTheTransactionFailsWithoutStoppingTheWriter) {
    SqliteBackend backend;
    auto storage = server::OpenStorageAt(backend.Address());
    server::Migrate(*storage, 1);
    // The script ends the transaction that Write opened around the callback. Write must report
    // this as an error, since nothing is left to commit.
    EXPECT_THROW(storage->Write([](server::Sql& sql) { sql.ExecuteScript("ROLLBACK"); }), std::runtime_error);
    storage->Write([](server::Sql& sql) {
        sql.Execute("INSERT INTO accounts (player_id, display_name, created_ms) VALUES ('after', 'n', 0)",
                    {});
    });
    storage->Read(
        [](server::Sql& sql) { EXPECT_EQ(sql.Query("SELECT player_id FROM accounts", {}).size(), 1u); });
}

// Read, then write what was read: concurrent writers must neither lose an update nor fail, which on
// PostgreSQL means a serialization failure is retried.
TYPED_TEST(Storage, ConcurrentReadModifyWritesAllCount) {
    this->storage_->Write([](server::Sql& sql) {
        sql.Execute("INSERT INTO accounts (player_id, display_name, created_ms) VALUES ('c', 'n', 0)", {});
    });
    constexpr int kWriters = 8;
    constexpr int kEach = 10;
    std::vector<std::thread> writers;
    for (int w = 0; w < kWriters; ++w) {
        writers.emplace_back([this] {
            for (int i = 0; i < kEach; ++i) {
                // Reading and updating happen in one Write, so they share a transaction. A retry
                // runs the callback again and reads the revision afresh, which is why it must
                // change nothing outside the database.
                this->storage_->Write([](server::Sql& sql) {
                    const auto rows =
                        sql.Query("SELECT set_revision FROM accounts WHERE player_id = 'c'", {});
                    sql.Execute("UPDATE accounts SET set_revision = $1 WHERE player_id = 'c'",
                                {server::IntAt(rows.at(0), 0) + 1});
                });
            }
        });
    }
    for (auto& writer : writers) writer.join();
    // The revision starts at 0 and 8 writers add 1 ten times each, so it must end at 80; each lost
    // update would leave it one lower.
    this->storage_->Read([](server::Sql& sql) {
        EXPECT_EQ(server::IntAt(sql.Query("SELECT set_revision FROM accounts", {}).at(0), 0),
                  kWriters * kEach);
    });
}

TYPED_TEST(Storage, MigrationsRunOnceAndRefuseAChangedOrNewerSchema) {
    // SetUp has already applied every step, so a second run has none left and returns 0.
    EXPECT_EQ(server::Migrate(*this->storage_, 2), 0);
    // The stored checksum records what a step was when it was applied. One that no longer matches
    // means the schema may differ from what the code expects, so migrating stops.
    this->storage_->Write([](server::Sql& sql) {
        sql.Execute("UPDATE schema_migrations SET checksum = 'changed' WHERE version = 1", {});
    });
    EXPECT_THROW(server::Migrate(*this->storage_, 3), std::runtime_error);
    this->storage_->Write([](server::Sql& sql) {
        sql.Execute("INSERT INTO schema_migrations (version, checksum, applied_ms) VALUES (999, 'x', 0)", {});
    });
    EXPECT_THROW(server::Migrate(*this->storage_, 4), std::runtime_error);
}

// Two servers starting at once on one new database: the schema is applied once and both start.
TYPED_TEST(Storage, TwoProcessesMigratingAtOnceApplyEachStepOnce) {
    if constexpr (std::is_same_v<TypeParam, SqliteBackend>) {
        GTEST_SKIP() << "an SQLite file serves one server process";
    }
    // A second database, not yet migrated, since the fixture's own already has its schema.
    const TypeParam fresh;
    if constexpr (std::is_same_v<TypeParam, PostgresBackend>) {
        ASSERT_TRUE(fresh.database.Made());
    }
    // Starts at -1, so a start that threw can be told from one that found nothing to do; the sum
    // below counts it as 0.
    std::vector<int> applied(4, -1);
    std::vector<std::thread> starts;
    for (std::size_t i = 0; i < applied.size(); ++i) {
        // `i` is captured by value because the loop moves on while the thread runs. Each thread
        // writes only its own element, so the vector needs no lock.
        starts.emplace_back([&fresh, i, &applied] {
            try {
                auto storage = server::OpenStorageAt(fresh.Address());
                applied[i] = server::Migrate(*storage, 5);
            } catch (const std::exception& error) {
                ADD_FAILURE() << "start " << i << ": " << error.what();
            }
        });
    }
    for (auto& start : starts) start.join();
    int total = 0;
    for (const int count : applied) total += std::max(count, 0);
    // However the four starts share the steps, the counts must add up to the number of steps. If
    // two starts applied the same one, the sum would be higher.
    EXPECT_EQ(total, static_cast<int>(server::Migrations().size()));
    server::OpenStorageAt(fresh.Address())->Read([](server::Sql& sql) {
        EXPECT_EQ(server::IntAt(sql.Query("SELECT COUNT(*) FROM schema_migrations", {}).at(0), 0),
                  static_cast<std::int64_t>(server::Migrations().size()));
    });
}

using ServerStart = ServerTest;

TEST_F(ServerStart, RefusesADatabaseFromANewerServer) {
    // The server is stopped first, so the row is written to a database no process is using, and
    // the file is free for the command below.
    ASSERT_EQ(server_->Stop(), 0);
    server::OpenStorageAt(server_->Database())->Write([](server::Sql& sql) {
        sql.Execute("INSERT INTO schema_migrations (version, checksum, applied_ms) VALUES (999, 'x', 0)", {});
    });
    // Uses `migrate` and not `serve`, so the command ends by itself either way and its exit status
    // gives the verdict.
    const std::string command = std::string(ZIBBET_SERVER_EXECUTABLE) + " migrate --database '" +
                                server_->Database() + "' 2>/dev/null";
    EXPECT_NE(std::system(command.c_str()), 0);
}

}  // namespace
