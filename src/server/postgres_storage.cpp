// PostgreSQL: a bounded pool of blocking libpq connections. Statements go unnamed (PQexecParams), so a
// transaction-mode pooler in front of the database works; writes are serializable and retried when
// the database reports a serialization failure or a deadlock.
#include <libpq-fe.h>

#include <charconv>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "server/sql_on.h"
#include "server/storage.h"

namespace server {
namespace {

// Per storage object, so several server processes on one database each open up to this many.
constexpr std::size_t kConnections = 8;
// Threads beyond this many waiters get StorageBusy at once instead of queueing.
constexpr std::size_t kMaxWaiting = 256;
constexpr auto kWaitForConnection = std::chrono::seconds(5);
constexpr int kWriteAttempts = 30;
// Every process that migrates must use the same key, or two of them could change the schema at the
// same time.
constexpr std::int64_t kMigrationLockKey = 0x7a6962626574;  // "zibbet"

// Type ids of the catalogue, fixed since PostgreSQL 8.
constexpr Oid kBoolOid = 16;
constexpr Oid kByteaOid = 17;
constexpr Oid kInt8Oid = 20;
constexpr Oid kInt2Oid = 21;
constexpr Oid kInt4Oid = 23;
constexpr Oid kTextOid = 25;
constexpr Oid kNumericOid = 1700;

// Carries the SQLSTATE next to the message, so that Write can tell a conflict worth repeating from
// a real error.
struct SqlFailure : std::runtime_error {
    SqlFailure(const std::string& what, std::string state)
        : std::runtime_error(what), sqlState(std::move(state)) {}
    std::string sqlState;
    // 40001 is a serialization failure and 40P01 a deadlock; in both the server has undone the
    // transaction. An empty state, as after a lost connection, does not count, so a write whose
    // COMMIT went unanswered is not run twice.
    bool Retryable() const { return sqlState == "40001" || sqlState == "40P01"; }
};

using Result = std::unique_ptr<PGresult, decltype(&PQclear)>;

// The whole text must be digits with an optional minus: "12.5" stops at the dot and throws rather
// than being cut to 12.
std::int64_t WholeNumber(const char* text, int length) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text, text + length, value);
    if (error != std::errc{} || end != text + length)
        throw std::runtime_error("the database answered a number that is not whole: " +
                                 std::string(text, length));
    return value;
}

SqlValue ReadValue(const PGresult* result, int row, int column) {
    // NULL has to be asked for first, because PQgetvalue returns an empty string for it.
    if (PQgetisnull(result, row, column)) return nullptr;
    const char* text = PQgetvalue(result, row, column);
    const int length = PQgetlength(result, row, column);
    switch (PQftype(result, column)) {
        case kInt8Oid:
        case kInt4Oid:
        case kInt2Oid:
        // PostgreSQL returns SUM over bigint as numeric, so whole totals arrive with this type.
        case kNumericOid:
            return WholeNumber(text, length);
        case kBoolOid:
            // Booleans arrive as "t" or "f" and become 1 or 0.
            return std::int64_t{text[0] == 't' ? 1 : 0};
        case kByteaOid: {
            std::size_t size = 0;
            // Blobs come in escaped text form. libpq allocates the decoded bytes, so they are
            // copied into the Blob and then released with PQfreemem.
            unsigned char* bytes = PQunescapeBytea(reinterpret_cast<const unsigned char*>(text), &size);
            if (!bytes) throw std::runtime_error("out of memory reading a blob");
            Blob blob{std::vector<std::uint8_t>(bytes, bytes + size)};
            PQfreemem(bytes);
            return blob;
        }
        default:
            return std::string(text, static_cast<std::size_t>(length));
    }
}

// Owns one PGconn, which is why it cannot be copied. It has no lock: libpq allows one thread at a
// time on a connection, and the pool's Lease sees to that.
class Connection {
  public:
    explicit Connection(const std::string& uri) : conn_(PQconnectdb(uri.c_str())) {
        if (!conn_ || PQstatus(conn_) != CONNECTION_OK) {
            const std::string why = conn_ ? PQerrorMessage(conn_) : "out of memory";
            // The message is copied beforehand because PQfinish frees it. A failed PGconn must
            // still be finished, and a constructor that throws runs no destructor.
            PQfinish(conn_);
            throw std::runtime_error("cannot connect to the database: " + Trimmed(why));
        }
        Script("SET client_min_messages = warning");
    }
    ~Connection() { PQfinish(conn_); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // A connection the server dropped is opened again before its next transaction.
    void ReviveIfBroken() {
        // PQstatus sends nothing and tells only what libpq last saw, so a drop shows here after a
        // command has failed on it.
        if (PQstatus(conn_) == CONNECTION_OK) return;
        PQreset(conn_);
        if (PQstatus(conn_) != CONNECTION_OK)
            throw std::runtime_error("the database connection is lost: " + Trimmed(PQerrorMessage(conn_)));
    }

    // False also once a failed COMMIT has ended the transaction, or when the connection is lost.
    bool InTransaction() const {
        const PGTransactionStatusType status = PQtransactionStatus(conn_);
        // After a failed statement the state is INERROR: the server refuses further work until
        // ROLLBACK, so that transaction still counts as open.
        return status == PQTRANS_INTRANS || status == PQTRANS_INERROR;
    }

    void Script(std::string_view text) {
        const std::string owned(text);
        Checked(Result(PQexec(conn_, owned.c_str()), &PQclear));
    }

    // Binds params as $1, $2 and so on in their order. The five vectors run in parallel, so each
    // branch below must add one entry to types, values, lengths and formats.
    std::vector<SqlRow> Run(std::string_view text, const SqlParams& params, std::int64_t* changed) {
        std::vector<Oid> types;
        // Sized up front: values points into these strings, and growing the vector would move them
        // and leave the pointers dangling.
        std::vector<std::string> texts(params.size());
        std::vector<const char*> values;
        std::vector<int> lengths;
        std::vector<int> formats;
        for (std::size_t i = 0; i < params.size(); ++i) {
            const SqlValue& value = params[i];
            if (const auto* number = std::get_if<std::int64_t>(&value)) {
                texts[i] = std::to_string(*number);
                types.push_back(kInt8Oid);
                values.push_back(texts[i].c_str());
                // libpq ignores the length of a parameter in text format.
                lengths.push_back(0);
                formats.push_back(0);
            } else if (const auto* string = std::get_if<std::string>(&value)) {
                types.push_back(kTextOid);
                values.push_back(string->c_str());
                lengths.push_back(0);
                formats.push_back(0);
            } else if (const auto* blob = std::get_if<Blob>(&value)) {
                types.push_back(kByteaOid);
                // A null pointer would bind NULL; an empty blob must stay a blob.
                static const char kNoBytes = 0;
                values.push_back(blob->bytes.empty() ? &kNoBytes
                                                     : reinterpret_cast<const char*>(blob->bytes.data()));
                lengths.push_back(static_cast<int>(blob->bytes.size()));
                // Format 1 is binary: the bytes go as they are, with the length above saying where
                // they end.
                formats.push_back(1);
            } else {
                // Type 0 lets the server work out the type of the NULL from the statement.
                types.push_back(0);
                values.push_back(nullptr);
                lengths.push_back(0);
                formats.push_back(0);
            }
        }
        const std::string owned(text);
        // The last 0 asks for results as text, the form ReadValue parses.
        Result result(PQexecParams(conn_, owned.c_str(), static_cast<int>(params.size()), types.data(),
                                   values.data(), lengths.data(), formats.data(), 0),
                      &PQclear);
        Checked(result);
        std::vector<SqlRow> rows;
        const int rowCount = PQntuples(result.get());
        const int columns = PQnfields(result.get());
        rows.reserve(static_cast<std::size_t>(rowCount));
        for (int r = 0; r < rowCount; ++r) {
            SqlRow row;
            row.reserve(static_cast<std::size_t>(columns));
            for (int c = 0; c < columns; ++c) row.push_back(ReadValue(result.get(), r, c));
            rows.push_back(std::move(row));
        }
        // PQcmdTuples gives an empty string for commands that count no rows, which is stored as 0.
        // Callers that do not need the count pass null.
        if (changed) {
            const char* tuples = PQcmdTuples(result.get());
            *changed =
                *tuples ? WholeNumber(tuples, static_cast<int>(std::char_traits<char>::length(tuples))) : 0;
        }
        return rows;
    }

  private:
    static std::string Trimmed(std::string text) {
        while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
        return text;
    }

    // A null result means libpq could not even build one, so the message is then taken from the
    // connection and the state stays empty.
    void Checked(const Result& result) {
        const ExecStatusType status = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
        if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) return;
        const char* state = result ? PQresultErrorField(result.get(), PG_DIAG_SQLSTATE) : nullptr;
        throw SqlFailure(
            "SQL failed: " + Trimmed(result ? PQresultErrorMessage(result.get()) : PQerrorMessage(conn_)),
            state ? state : "");
    }

    PGconn* conn_;
};

using ConnectionSql = SqlOn<Connection>;

// Lends connections to one transaction each. Write, Read and WriteSchema take a Lease, run
// Transaction on it and return the connection when the Lease ends. mutex_ guards the pool's
// changing members, and is not held while SQL runs or a connection is opened.
class PostgresStorage : public Storage {
  public:
    explicit PostgresStorage(const std::string& uri) : uri_(uri) {
        // One connection at once proves the address; the rest open when first needed.
        idle_.push_back(std::make_unique<Connection>(uri_));
        opened_ = 1;
    }

    // The work may run up to 30 times, so apart from its SQL it must do nothing that cannot be
    // repeated. One lease is kept over all attempts, the pauses included.
    void Write(const std::function<void(Sql&)>& work) override {
        Lease lease(*this);
        for (int attempt = 1;; ++attempt) {
            try {
                Transaction(*lease, "BEGIN ISOLATION LEVEL SERIALIZABLE", work);
                return;
            } catch (const SqlFailure& failure) {
                // A conflict may show up only at COMMIT; that runs inside Transaction too, so it
                // also lands here.
                if (!failure.Retryable() || attempt == kWriteAttempts) throw;
                BackOff(attempt);
            }
        }
    }

    // All statements of the work see one snapshot. Nothing is retried here.
    void Read(const std::function<void(Sql&)>& work) override {
        Lease lease(*this);
        Transaction(*lease, "BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY", work);
    }

    void Drain() override {
        std::unique_lock lock(mutex_);
        // From now on Take refuses. Threads already waiting there need no wake-up from here: they
        // wait only while connections are out, and each return notifies them.
        closing_ = true;
        // Writes commit before Write returns, so draining is waiting for the leases to come back.
        returned_.wait(lock, [&] { return idle_.size() == opened_; });
        idle_.clear();
        // With both counts at 0 a second Drain returns at once.
        opened_ = 0;
    }

    // Read committed, so that the statements after the lock see the steps another process applied
    // while this one waited.
    void WriteSchema(const std::function<void(Sql&)>& work) override {
        Lease lease(*this);
        Transaction(*lease, "BEGIN ISOLATION LEVEL READ COMMITTED", [&](Sql& sql) {
            // Waits until any other holder's transaction has ended. The lock goes with COMMIT or
            // ROLLBACK, so it needs no unlocking even when the work throws.
            sql.Query("SELECT pg_advisory_xact_lock($1)", {kMigrationLockKey});
            work(sql);
        });
    }

  private:
    // Contending writers retry at random moments, so they stop meeting each other.
    static void BackOff(int attempt) {
        // One generator per thread needs no lock, and its own seed keeps threads from drawing the
        // same pauses.
        thread_local std::minstd_rand random{std::random_device{}()};
        // The third attempt draws from 0 to 6 ms; from the tenth on the limit is 20 ms. The 29
        // possible pauses add up to at most 110 + 380 = 490 ms.
        const int most = std::min(attempt, 10) * 2;
        std::this_thread::sleep_for(
            std::chrono::milliseconds(std::uniform_int_distribution(0, most)(random)));
    }

    static void Transaction(Connection& connection, const char* begin,
                            const std::function<void(Sql&)>& work) {
        connection.ReviveIfBroken();
        // Outside the try, since a BEGIN that fails leaves nothing to roll back.
        connection.Script(begin);
        try {
            ConnectionSql sql(connection);
            work(sql);
            connection.Script("COMMIT");
        } catch (...) {
            try {
                // An error from ROLLBACK is swallowed so that the rethrow below passes on the
                // first exception, whose SQLSTATE Write looks at.
                if (connection.InTransaction()) connection.Script("ROLLBACK");
            } catch (...) {  // a lost connection rolls back by itself
            }
            throw;
        }
    }

    // A connection lent to one transaction, back in the pool when the transaction ends.
    class Lease {
      public:
        explicit Lease(PostgresStorage& pool) : pool_(pool), connection_(pool.Take()) {}
        // Runs on exceptions as well. A broken connection goes back too, and ReviveIfBroken deals
        // with it at its next transaction.
        ~Lease() { pool_.GiveBack(std::move(connection_)); }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        Connection& operator*() { return *connection_; }

      private:
        PostgresStorage& pool_;
        std::unique_ptr<Connection> connection_;
    };

    // Prefers an idle connection, then opens a new one while under the limit, and only then waits.
    std::unique_ptr<Connection> Take() {
        std::unique_lock lock(mutex_);
        if (closing_) throw std::runtime_error("the storage is closed");
        if (idle_.empty() && opened_ < kConnections) {
            // The slot is claimed before unlocking, so other threads cannot exceed the limit while
            // this one connects, and returns need not wait for the network.
            ++opened_;
            lock.unlock();
            try {
                return std::make_unique<Connection>(uri_);
            } catch (...) {
                lock.lock();
                // Gives the slot back and wakes Drain, whose condition compares against opened_.
                --opened_;
                returned_.notify_all();
                throw;
            }
        }
        if (idle_.empty()) {
            if (waiting_ >= kMaxWaiting) throw StorageBusy();
            ++waiting_;
            const bool free =
                returned_.wait_for(lock, kWaitForConnection, [&] { return !idle_.empty() || closing_; });
            --waiting_;
            // Tested before free, because closing also ends the wait with true, possibly with
            // idle_ still empty.
            if (closing_) throw std::runtime_error("the storage is closed");
            if (!free) throw StorageBusy();
        }
        // The connection returned last is lent first.
        auto connection = std::move(idle_.back());
        idle_.pop_back();
        return connection;
    }

    void GiveBack(std::unique_ptr<Connection> connection) {
        {
            const std::lock_guard lock(mutex_);
            idle_.push_back(std::move(connection));
        }
        // Waiters in Take and Drain share this condition variable, so waking just one could pick a
        // thread that cannot go on.
        returned_.notify_all();
    }

    const std::string uri_;
    std::mutex mutex_;
    std::condition_variable returned_;
    std::vector<std::unique_ptr<Connection>> idle_;
    // Counts idle and lent connections and those still being opened; Drain is done when idle_
    // holds them all.
    std::size_t opened_ = 0;
    std::size_t waiting_ = 0;
    bool closing_ = false;
};

}  // namespace

bool IsPostgresAddress(std::string_view database) {
    return database.starts_with("postgresql://") || database.starts_with("postgres://");
}

// Connects before returning, so an unusable address throws here and not at the first query.
std::unique_ptr<Storage> OpenPostgresStorage(const std::string& uri) {
    return std::make_unique<PostgresStorage>(uri);
}

}  // namespace server
