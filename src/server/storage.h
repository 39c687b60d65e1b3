// The server's storage: SQL text shared by every back end, run through one small interface.
// Placeholders are $1, $2, ... in ascending order of first use.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace server {

struct Blob {
    std::vector<std::uint8_t> bytes;
};

using SqlValue = std::variant<std::nullptr_t, std::int64_t, std::string, Blob>;
using SqlRow = std::vector<SqlValue>;
using SqlParams = std::vector<SqlValue>;

std::int64_t IntAt(const SqlRow& row, std::size_t column);
std::string TextAt(const SqlRow& row, std::size_t column);
std::vector<std::uint8_t> BlobAt(const SqlRow& row, std::size_t column);

// One connection inside a transaction.
class Sql {
  public:
    virtual ~Sql() = default;
    virtual std::vector<SqlRow> Query(std::string_view text, const SqlParams& params) = 0;
    virtual std::int64_t Execute(std::string_view text, const SqlParams& params) = 0;  // rows changed
    virtual void ExecuteScript(std::string_view text) = 0;  // several statements, no parameters
};

// Thrown by Write when its queue is full.
struct StorageBusy : std::runtime_error {
    StorageBusy() : std::runtime_error("the write queue is full") {}
};

class Storage {
  public:
    virtual ~Storage() = default;
    // Runs `work` in a write transaction, committed durably before this returns. Whatever `work`
    // throws rolls back its writes and is thrown here.
    virtual void Write(const std::function<void(Sql&)>& work) = 0;
    // Runs `work` in a read transaction: one consistent view.
    virtual void Read(const std::function<void(Sql&)>& work) = 0;
    // Finishes the queued writes; later writes fail.
    virtual void Drain() = 0;
    // A write of the schema steps, one process at a time, each statement seeing what the others
    // committed before, so that two processes starting at once migrate once. SQLite's single writer
    // already is that.
    virtual void WriteSchema(const std::function<void(Sql&)>& work) { Write(work); }
};

std::unique_ptr<Storage> OpenSqliteStorage(const std::string& path);
// `uri` as libpq takes it: "postgresql://" alone reads everything from the PG* environment.
std::unique_ptr<Storage> OpenPostgresStorage(const std::string& uri);
bool IsPostgresAddress(std::string_view database);
// The back end that `database` names: a postgresql:// address, else an SQLite file.
std::unique_ptr<Storage> OpenStorageAt(const std::string& database);

}  // namespace server
