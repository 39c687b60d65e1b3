// The storage layer below the routes: the shared SQL's placeholders, batches, and the schema steps.
#include <sqlite3.h>

#include <filesystem>
#include <random>
#include <thread>

#include "server/migrations.h"
#include "server/storage.h"
#include "server_fixture.h"

namespace {

class Storage : public ::testing::Test {
  protected:
    void SetUp() override {
        path_ =
            std::filesystem::temp_directory_path() / ("zibbet-storage-" + std::to_string(::getpid()) + "-" +
                                                      std::to_string(std::random_device{}()) + ".db");
        storage_ = server::OpenSqliteStorage(path_.string());
        server::Migrate(*storage_, 1);
    }
    void TearDown() override {
        storage_.reset();
        for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path_.string() + suffix);
    }
    std::filesystem::path path_;
    std::unique_ptr<server::Storage> storage_;
};

TEST_F(Storage, PlaceholdersBindByTheirNumberNotTheirOrder) {
    storage_->Read([](server::Sql& sql) {
        const auto rows = sql.Query("SELECT $2, $1, $2 || $1", {std::string("one"), std::string("two")});
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(server::TextAt(rows[0], 0), "two");
        EXPECT_EQ(server::TextAt(rows[0], 1), "one");
        EXPECT_EQ(server::TextAt(rows[0], 2), "twoone");
    });
}

TEST_F(Storage, AFailedWriteUndoesOnlyItselfInItsBatch) {
    std::vector<std::thread> writers;
    for (int i = 0; i < 16; ++i) {
        writers.emplace_back([this, i] {
            try {
                storage_->Write([i](server::Sql& sql) {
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
    storage_->Read([](server::Sql& sql) {
        const auto rows = sql.Query("SELECT player_id FROM accounts ORDER BY player_id", {});
        ASSERT_EQ(rows.size(), 8u);
        for (const auto& row : rows)
            EXPECT_EQ(std::stoi(server::TextAt(row, 0).substr(1)) % 2, 0) << server::TextAt(row, 0);
    });
    EXPECT_THROW(storage_->Write([](server::Sql& sql) { sql.Execute("INSERT INTO nowhere VALUES (1)", {}); }),
                 std::runtime_error);
}

TEST_F(Storage, MigrationsRunOnceAndRefuseAChangedOrNewerSchema) {
    EXPECT_EQ(server::Migrate(*storage_, 2), 0);
    storage_->Write([](server::Sql& sql) {
        sql.Execute("UPDATE schema_migrations SET checksum = 'changed' WHERE version = 1", {});
    });
    EXPECT_THROW(server::Migrate(*storage_, 3), std::runtime_error);
    storage_->Write([](server::Sql& sql) {
        sql.Execute("INSERT INTO schema_migrations (version, checksum, applied_ms) VALUES (999, 'x', 0)", {});
    });
    EXPECT_THROW(server::Migrate(*storage_, 4), std::runtime_error);
}

using ServerStart = ServerTest;

TEST_F(ServerStart, RefusesADatabaseFromANewerServer) {
    ASSERT_EQ(server_->Stop(), 0);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(server_->Database().c_str(), &db), SQLITE_OK);
    ASSERT_EQ(
        sqlite3_exec(db, "INSERT INTO schema_migrations VALUES (999, 'x', 0)", nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_close(db);
    const std::string command = std::string(ZIBBET_SERVER_EXECUTABLE) + " migrate --database " +
                                server_->Database().string() + " 2>/dev/null";
    EXPECT_NE(std::system(command.c_str()), 0);
}

}  // namespace
