// SQLite: one file in WAL mode, one writer thread that commits queued writes in batches, and a few
// reader connections.
#include <sqlite3.h>

#include <condition_variable>
#include <deque>
#include <exception>
#include <future>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <unordered_map>

#include "server/sql_on.h"
#include "server/storage.h"

namespace server {
namespace {

constexpr std::size_t kReaders = 4;
// Write refuses with StorageBusy at this length. Jobs the writer has already moved into its batch
// no longer count, so 64 more may be under way.
constexpr std::size_t kMaxQueuedWrites = 2000;
constexpr std::size_t kMaxBatch = 64;

// $N becomes ?N, which SQLite numbers by the digit, not by first appearance.
std::string SqliteText(std::string_view text) {
    std::string out(text);
    // "a = $2 AND b = $1" becomes "a = ?2 AND b = ?1". Quoting is not looked at, so a literal
    // dollar sign belongs in a parameter.
    for (char& c : out)
        if (c == '$') c = '?';
    return out;
}

// One database handle with the statements prepared on it. It has no lock of its own, so one thread
// at a time may use it: the writer thread keeps one, and Read lends out the others.
class Connection {
  public:
    explicit Connection(const std::string& path) {
        const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
        if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
            // A failed open usually still yields a handle, which carries the message and must be
            // closed here: the destructor does not run when the constructor throws.
            const std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
            sqlite3_close(db_);
            throw std::runtime_error("cannot open the database " + path + ": " + why);
        }
        sqlite3_busy_timeout(db_, 5000);
        // WAL lets readers go on during a commit. FULL syncs the log at each commit, which Write's
        // promise of durability rests on. SQLite enforces foreign keys per connection, so each one
        // turns them on.
        Script("PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; PRAGMA foreign_keys=ON;");
    }
    ~Connection() {
        for (auto& [text, statement] : statements_) sqlite3_finalize(statement);
        sqlite3_close(db_);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Autocommit is off inside a transaction. SQLite turns it on again when an error makes it roll
    // everything back by itself, and UndoJob looks for that.
    bool InTransaction() const { return sqlite3_get_autocommit(db_) == 0; }

    void Script(std::string_view text) {
        char* error = nullptr;
        const std::string owned(text);
        if (sqlite3_exec(db_, owned.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
            const std::string why = error ? error : "unknown error";
            sqlite3_free(error);
            throw std::runtime_error("SQL failed: " + why);
        }
    }

    std::vector<SqlRow> Run(std::string_view text, const SqlParams& params, std::int64_t* changed) {
        sqlite3_stmt* statement = Prepared(text);
        // A reset keeps the old bindings, so they are cleared too; a parameter this call leaves
        // out then reads as NULL, not as an earlier value.
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        for (std::size_t i = 0; i < params.size(); ++i) Bind(statement, static_cast<int>(i + 1), params[i]);
        std::vector<SqlRow> rows;
        while (true) {
            const int step = sqlite3_step(statement);
            if (step == SQLITE_DONE) break;
            if (step != SQLITE_ROW) {
                const std::string why = sqlite3_errmsg(db_);
                sqlite3_reset(statement);
                throw std::runtime_error("SQL failed: " + why);
            }
            rows.push_back(ReadRow(statement));
        }
        sqlite3_reset(statement);
        // SQLite keeps the count of the last INSERT, UPDATE or DELETE, so after a SELECT this is
        // an older statement's figure.
        if (changed) *changed = sqlite3_changes64(db_);
        return rows;
    }

  private:
    // Compiles a text on first use and finds it by that text afterwards. Nothing is evicted while
    // the connection lives, so changing values belong in parameters, not in the text.
    sqlite3_stmt* Prepared(std::string_view text) {
        const std::string key(text);
        if (const auto found = statements_.find(key); found != statements_.end()) return found->second;
        const std::string sql = SqliteText(text);
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v3(db_, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) !=
            SQLITE_OK)
            throw std::runtime_error(std::string("SQL does not prepare: ") + sqlite3_errmsg(db_));
        statements_.emplace(key, statement);
        return statement;
    }

    static void Bind(sqlite3_stmt* statement, int index, const SqlValue& value) {
        if (const auto* number = std::get_if<std::int64_t>(&value)) {
            sqlite3_bind_int64(statement, index, *number);
        } else if (const auto* text = std::get_if<std::string>(&value)) {
            // SQLITE_TRANSIENT makes SQLite copy the bytes: the cached statement keeps its
            // bindings after Run returns, when the caller's string may be gone.
            sqlite3_bind_text64(statement, index, text->data(), text->size(), SQLITE_TRANSIENT, SQLITE_UTF8);
        } else if (const auto* blob = std::get_if<Blob>(&value)) {
            // An empty blob must stay a blob: bound from no bytes it would read as NULL.
            if (blob->bytes.empty()) {
                sqlite3_bind_zeroblob(statement, index, 0);
            } else {
                sqlite3_bind_blob64(statement, index, blob->bytes.data(), blob->bytes.size(),
                                    SQLITE_TRANSIENT);
            }
        } else {
            sqlite3_bind_null(statement, index);
        }
    }

    static SqlRow ReadRow(sqlite3_stmt* statement) {
        SqlRow row;
        const int columns = sqlite3_column_count(statement);
        for (int i = 0; i < columns; ++i) {
            switch (sqlite3_column_type(statement, i)) {
                case SQLITE_INTEGER:
                    row.emplace_back(static_cast<std::int64_t>(sqlite3_column_int64(statement, i)));
                    break;
                case SQLITE_TEXT: {
                    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, i));
                    row.emplace_back(
                        std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, i))));
                    break;
                }
                case SQLITE_BLOB: {
                    const auto* data = static_cast<const std::uint8_t*>(sqlite3_column_blob(statement, i));
                    const auto size = static_cast<std::size_t>(sqlite3_column_bytes(statement, i));
                    row.emplace_back(Blob{std::vector<std::uint8_t>(data, data + size)});
                    break;
                }
                case SQLITE_NULL:
                    row.emplace_back(nullptr);
                    break;
                // SQLITE_FLOAT ends here, as SqlValue has no fraction: the result of an AVG throws
                // rather than being cut to a whole number.
                default:
                    throw std::runtime_error("the database holds a fraction where whole numbers belong");
            }
        }
        return row;
    }

    sqlite3* db_ = nullptr;
    std::unordered_map<std::string, sqlite3_stmt*> statements_;
};

using ConnectionSql = SqlOn<Connection>;

// Writes pass through a queue to one thread, which alone runs work on writer_; reads run on the
// caller's thread with a borrowed connection. The two sides share no mutex.
class SqliteStorage : public Storage {
  public:
    // The writer connection opens first, so the file exists in WAL mode before the readers open
    // it. The thread starts last: an earlier throw leaves no thread to join.
    explicit SqliteStorage(const std::string& path) : writer_(path) {
        for (std::size_t i = 0; i < kReaders; ++i) readers_.push_back(std::make_unique<Connection>(path));
        for (auto& reader : readers_) idleReaders_.push_back(reader.get());
        thread_ = std::thread([this] { WriterLoop(); });
    }
    ~SqliteStorage() override { Drain(); }

    // Blocks until the job's batch has committed or failed, and get() rethrows the failure. Work
    // must not call Write itself: the writer thread would wait for a job that only it can run.
    void Write(const std::function<void(Sql&)>& work) override {
        std::future<void> done;
        {
            const std::lock_guard lock(queueMutex_);
            if (closing_) throw std::runtime_error("the storage is closed");
            if (queue_.size() >= kMaxQueuedWrites) throw StorageBusy();
            queue_.push_back(Job{work, {}});
            // Taken under the lock: once it is released, the writer may move the job out of the
            // queue.
            done = queue_.back().promise.get_future();
        }
        queueReady_.notify_one();
        done.get();
    }

    void Read(const std::function<void(Sql&)>& work) override {
        Connection* connection = nullptr;
        {
            std::unique_lock lock(readerMutex_);
            readerFree_.wait(lock, [&] { return !idleReaders_.empty(); });
            connection = idleReaders_.back();
            idleReaders_.pop_back();
        }
        struct Return {
            SqliteStorage& self;
            Connection* connection;
            ~Return() {
                {
                    const std::lock_guard lock(self.readerMutex_);
                    self.idleReaders_.push_back(connection);
                }
                self.readerFree_.notify_one();
            }
        } giveBack{*this, connection};
        ConnectionSql sql(*connection);
        connection->Script("BEGIN");
        try {
            work(sql);
        } catch (...) {
            // A transaction left open on the connection would make the next borrower's BEGIN fail.
            connection->Script("ROLLBACK");
            throw;
        }
        connection->Script("COMMIT");
    }

    // The destructor calls this again after an explicit call; by then there is no thread to join.
    void Drain() override {
        {
            const std::lock_guard lock(queueMutex_);
            closing_ = true;
        }
        queueReady_.notify_one();
        if (thread_.joinable()) thread_.join();
    }

  private:
    struct Job {
        std::function<void(Sql&)> work;
        std::promise<void> promise;
    };

    void WriterLoop() {
        ConnectionSql sql(writer_);
        while (true) {
            std::vector<Job> batch;
            {
                std::unique_lock lock(queueMutex_);
                queueReady_.wait(lock, [&] { return closing_ || !queue_.empty(); });
                // Waking with nothing queued means closing, so jobs queued before Drain are still
                // run.
                if (queue_.empty()) return;
                while (!queue_.empty() && batch.size() < kMaxBatch) {
                    batch.push_back(std::move(queue_.front()));
                    queue_.pop_front();
                }
            }
            RunBatch(sql, batch);
        }
    }

    // One transaction for the batch; each job in a savepoint of its own, so that one job's failure
    // undoes only its own writes.
    void RunBatch(ConnectionSql& sql, std::vector<Job>& batch) {
        // Outcomes are held back until COMMIT, because a job that ran well can still be lost with
        // the batch. With three jobs and the second throwing, the first and third commit and only
        // the second's caller gets the exception.
        std::vector<std::exception_ptr> failures(batch.size());
        try {
            // IMMEDIATE takes the write lock now, so a lock held elsewhere fails the batch before
            // a job has run.
            writer_.Script("BEGIN IMMEDIATE");
        } catch (...) {
            for (Job& job : batch) job.promise.set_exception(std::current_exception());
            return;
        }
        for (std::size_t i = 0; i < batch.size(); ++i) {
            writer_.Script("SAVEPOINT job");
            try {
                batch[i].work(sql);
                writer_.Script("RELEASE job");
            } catch (...) {
                failures[i] = std::current_exception();
                if (!UndoJob()) {
                    // The whole transaction is gone (a full disk, an I/O error), the batch's
                    // earlier jobs with it: all of them fail, and the writer goes on.
                    for (Job& job : batch) job.promise.set_exception(failures[i]);
                    // Jobs after this one have not run and fail too; without a transaction their
                    // writes would commit one by one.
                    return;
                }
            }
        }
        try {
            writer_.Script("COMMIT");
        } catch (...) {
            const auto failed = std::current_exception();
            try {
                writer_.Script("ROLLBACK");
            } catch (...) {  // nothing more to undo
            }
            for (Job& job : batch) job.promise.set_exception(failed);
            return;
        }
        for (std::size_t i = 0; i < batch.size(); ++i) {
            if (failures[i]) {
                batch[i].promise.set_exception(failures[i]);
            } else {
                batch[i].promise.set_value();
            }
        }
    }

    // Undoes the failed job's writes; false when the failure ended the batch's transaction.
    bool UndoJob() {
        if (!writer_.InTransaction()) return false;
        try {
            // ROLLBACK TO undoes the writes but leaves the savepoint in place; RELEASE removes it
            // before the next job opens its own.
            writer_.Script("ROLLBACK TO job");
            writer_.Script("RELEASE job");
            return true;
        } catch (...) {
            try {
                // The job's writes could not be undone alone, so the whole transaction goes;
                // otherwise they would be committed with the batch.
                writer_.Script("ROLLBACK");
            } catch (...) {  // nothing more to undo
            }
            return false;
        }
    }

    Connection writer_;
    std::vector<std::unique_ptr<Connection>> readers_;

    // Guards queue_ and closing_ together, so Write cannot add a job after the writer has seen the
    // queue closed and empty.
    std::mutex queueMutex_;
    std::condition_variable queueReady_;
    std::deque<Job> queue_;
    bool closing_ = false;
    std::thread thread_;

    std::mutex readerMutex_;
    std::condition_variable readerFree_;
    std::vector<Connection*> idleReaders_;
};

}  // namespace

std::unique_ptr<Storage> OpenSqliteStorage(const std::string& path) {
    return std::make_unique<SqliteStorage>(path);
}

}  // namespace server
