// hiredis stays in this file.
#include "server/redis/redis_client.h"

#include <hiredis/hiredis.h>

#include <charconv>
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace server {

// Defined here because the header only declares redisContext and does not know how to free it.
void RedisClient::ContextFree::operator()(redisContext* context) const {
    redisFree(context);
}

namespace {

using Connection = RedisClient::Connection;

// Bounds the connections lent out, idle and being opened, taken together.
constexpr std::size_t kConnections = 16;
// How long a caller waits for one of them to come free before it gets RedisUnreachable.
constexpr auto kWaitForConnection = std::chrono::seconds(2);
constexpr timeval kConnectTimeout{1, 0};
constexpr timeval kCommandTimeout{2, 0};

struct ReplyFree {
    void operator()(redisReply* reply) const { freeReplyObject(reply); }
};
using Reply = std::unique_ptr<redisReply, ReplyFree>;

// Accepts the text only when all of it is a number in range: "63x" stops before the end, an empty
// text or an overflow sets the error, and each of these throws with `what` as the reason.
int WholeNumber(std::string_view text, int min, int max, const char* what) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size() || value < min ||
        value > max)
        throw std::invalid_argument(std::string("--rank-index: ") + what);
    return value;
}

// Error replies that mean "not now" rather than "wrong command".
bool NotServing(std::string_view error) {
    // Redis puts the error's code first in the text, so comparing the beginning is enough.
    for (const std::string_view prefix : {"LOADING", "BUSY", "OOM", "MASTERDOWN", "READONLY", "NOAUTH"})
        if (error.substr(0, prefix.size()) == prefix) return true;
    return false;
}

// Copies a reply into a value that outlives it; the caller still owns the reply. Arrays are copied
// recursively, so an error nested in one throws as well.
RedisValue ValueOf(const redisReply* reply) {
    RedisValue value;
    switch (reply->type) {
        case REDIS_REPLY_INTEGER:
            value.kind = RedisValue::Kind::Integer;
            value.integer = reply->integer;
            break;
        case REDIS_REPLY_STRING:
        case REDIS_REPLY_STATUS:
            value.kind = RedisValue::Kind::Text;
            // Taken by length, so that text holding zero bytes arrives whole.
            value.text.assign(reply->str, reply->len);
            break;
        case REDIS_REPLY_ARRAY:
            value.kind = RedisValue::Kind::Array;
            for (std::size_t i = 0; i < reply->elements; ++i)
                value.items.push_back(ValueOf(reply->element[i]));
            break;
        case REDIS_REPLY_ERROR: {
            const std::string error(reply->str, reply->len);
            if (NotServing(error)) throw RedisUnreachable("Redis is not serving: " + error);
            throw std::runtime_error("Redis refused a command: " + error);
        }
        // A nil reply, like a type not listed above, stays Kind::Nil.
        default:
            break;
    }
    return value;
}

void Append(redisContext* connection, const RedisCommand& command) {
    std::vector<const char*> argv;
    std::vector<std::size_t> lengths;
    for (const std::string& arg : command) {
        argv.push_back(arg.data());
        lengths.push_back(arg.size());
    }
    // This only formats the command into the connection's output buffer; it is sent when Receive
    // asks for an answer. Passing lengths lets arguments hold blanks or zero bytes.
    redisAppendCommandArgv(connection, static_cast<int>(argv.size()), argv.data(), lengths.data());
}

Reply Receive(redisContext* connection, const RedisAddress& address) {
    void* raw = nullptr;
    // After a failure here hiredis cannot use the connection again, so the caller has to drop it.
    // An error reply from Redis is no failure at this point: it is returned like any other, and
    // ValueOf or Connect judges it.
    if (redisGetReply(connection, &raw) != REDIS_OK || !raw)
        throw RedisUnreachable("Redis at " + address.ForLog() + " stopped answering: " + connection->errstr);
    return Reply(static_cast<redisReply*>(raw));
}

}  // namespace

RedisAddress ParseRedisAddress(std::string_view text) {
    constexpr std::string_view kScheme = "redis://";
    if (text.substr(0, kScheme.size()) != kScheme)
        throw std::invalid_argument("--rank-index needs redis://HOST:PORT[/DB]");
    std::string_view rest = text.substr(kScheme.size());
    RedisAddress address;
    // The last @ ends the password, which may therefore hold @, / and : itself. It has to be cut
    // off before the search for a slash.
    if (const std::size_t at = rest.rfind('@'); at != std::string_view::npos) {
        const std::string_view user = rest.substr(0, at);
        if (user.empty() || user.front() != ':')
            throw std::invalid_argument("--rank-index takes a password as redis://:PASSWORD@HOST:PORT");
        address.password = std::string(user.substr(1));
        rest.remove_prefix(at + 1);
    }
    if (const std::size_t slash = rest.find('/'); slash != std::string_view::npos) {
        address.database = WholeNumber(rest.substr(slash + 1), 0, 65535, "the database number is not whole");
        rest = rest.substr(0, slash);
    }
    std::string_view host = rest;
    // An IPv6 host needs brackets, as its own colons would be mistaken for the one before the
    // port.
    if (!rest.empty() && rest.front() == '[') {
        const std::size_t close = rest.find(']');
        if (close == std::string_view::npos) throw std::invalid_argument("--rank-index: an unclosed [");
        host = rest.substr(1, close - 1);
        rest.remove_prefix(close + 1);
        if (!rest.empty() && rest.front() != ':') throw std::invalid_argument("--rank-index: text after ]");
    } else if (const std::size_t colon = rest.rfind(':'); colon != std::string_view::npos) {
        host = rest.substr(0, colon);
        // The colon stays in front, as it does after a bracketed host, so one check below reads
        // the port for both forms.
        rest.remove_prefix(colon);
    } else {
        // Without a colon nothing is left to read, and the port keeps its default.
        rest = {};
    }
    // A colon with nothing after it is refused, since WholeNumber takes no empty text.
    if (!rest.empty())
        address.port = WholeNumber(rest.substr(1), 1, 65535, "the port is not from 1 to 65535");
    if (host.empty()) throw std::invalid_argument("--rank-index needs a host");
    address.host = std::string(host);
    return address;
}

// `open` counts idle and lent connections, and also slots reserved for one not yet made; the mutex
// guards it, the idle list and the client's runId_.
struct RedisClient::Pool {
    std::mutex mutex;
    std::condition_variable returned;
    std::vector<Connection> idle;
    std::size_t open = 0;
};

// Opens nothing yet: the first command makes the first connection.
RedisClient::RedisClient(RedisAddress address)
    : address_(std::move(address)), pool_(std::make_unique<Pool>()) {}

// Defaulted here, where Pool is complete, because the unique_ptr must be able to delete it.
RedisClient::~RedisClient() = default;

RedisValue RedisClient::Run(const RedisCommand& command) {
    return Pipeline({command}).at(0);
}

// Pipeline calls this after Take has reserved a slot and without holding the pool's mutex, so a
// slow connect does not stop others from using idle connections.
Connection RedisClient::Connect() {
    Connection connection(redisConnectWithTimeout(address_.host.c_str(), address_.port, kConnectTimeout));
    if (!connection || connection->err)
        throw RedisUnreachable("Redis at " + address_.ForLog() +
                               " is unreachable: " + (connection ? connection->errstr : "out of memory"));
    redisSetTimeout(connection.get(), kCommandTimeout);
    redisEnableKeepAlive(connection.get());
    std::vector<RedisCommand> hello;
    // The password goes first, as a Redis that asks for one refuses SELECT until then.
    if (!address_.password.empty()) hello.push_back({"AUTH", address_.password});
    if (address_.database != 0) hello.push_back({"SELECT", std::to_string(address_.database)});
    for (const RedisCommand& command : hello) {
        Append(connection.get(), command);
        Reply reply = Receive(connection.get(), address_);
        // A refused password or database is thrown as RedisUnreachable, so callers handle it like
        // a Redis that is down.
        if (reply->type == REDIS_REPLY_ERROR)
            throw RedisUnreachable("Redis at " + address_.ForLog() + " refused " + command[0] + ": " +
                                   std::string(reply->str, reply->len));
    }
    // A restart breaks the old connections, so reading the run's id on each new one is enough to
    // notice it.
    Append(connection.get(), {"INFO", "server"});
    const Reply info = Receive(connection.get(), address_);
    const std::string_view text =
        info->type == REDIS_REPLY_STRING ? std::string_view(info->str, info->len) : std::string_view();
    const std::size_t start = text.find("run_id:");
    if (start != std::string_view::npos) {
        // 7 is the length of "run_id:"; the id ends with its line.
        const std::string_view rest = text.substr(start + 7);
        const std::lock_guard lock(pool_->mutex);
        runId_ = std::string(rest.substr(0, rest.find_first_of("\r\n")));
    }
    return connection;
}

std::string RedisClient::RunId() {
    {
        const std::lock_guard lock(pool_->mutex);
        if (!runId_.empty()) return runId_;
    }
    // Opens a connection if there was none, and Connect then stores the id. The mutex must be free
    // here, because Take, Connect and GiveBack all lock it.
    Run({"PING"});
    const std::lock_guard lock(pool_->mutex);
    return runId_;
}

std::vector<RedisValue> RedisClient::Pipeline(const std::vector<RedisCommand>& commands) {
    // A pooled connection may have died since its last use (Redis restarted): one more try on a new one.
    for (int attempt = 0;; ++attempt) {
        // Outside the try, because when Take throws no slot was reserved and there is none to give
        // back.
        auto [connection, reused] = Take();
        std::vector<Reply> replies;
        try {
            if (!connection) connection = Connect();
            // All commands are queued before the first answer is read, which makes this one round
            // trip.
            for (const RedisCommand& command : commands) Append(connection.get(), command);
            for (std::size_t i = 0; i < commands.size(); ++i)
                replies.push_back(Receive(connection.get(), address_));
        } catch (const RedisUnreachable&) {
            // Frees the slot; the broken connection itself closes when this pass of the loop ends.
            GiveBack(nullptr);
            // A connection just opened has no stale past to blame, so its failure is final.
            if (!reused || attempt > 0) throw;
            continue;
        }
        // Given back before the answers are judged: all of them have been read, and ValueOf may
        // throw on an error reply, which must not cost the pool a slot.
        GiveBack(std::move(connection));
        std::vector<RedisValue> values;
        values.reserve(replies.size());
        // The first error reply throws and the other answers are dropped, though Redis has already
        // run their commands.
        for (const Reply& reply : replies) values.push_back(ValueOf(reply.get()));
        return values;
    }
}

std::pair<Connection, bool> RedisClient::Take() {
    Pool& pool = *pool_;
    std::unique_lock lock(pool.mutex);
    // The mutex is released while waiting, so that GiveBack can get in.
    if (!pool.returned.wait_for(lock, kWaitForConnection,
                                [&] { return !pool.idle.empty() || pool.open < kConnections; }))
        throw RedisUnreachable("every connection to Redis is busy");
    if (!pool.idle.empty()) {
        // The connection returned last is lent first.
        Connection connection = std::move(pool.idle.back());
        pool.idle.pop_back();
        return {std::move(connection), true};
    }
    // Reserved before the connection exists, so that callers connecting at once cannot exceed the
    // bound. Whoever receives null owes one GiveBack, with the new connection or with null.
    ++pool.open;
    return {nullptr, false};
}

void RedisClient::GiveBack(Connection connection) {
    Pool& pool = *pool_;
    const std::lock_guard lock(pool.mutex);
    if (connection) {
        pool.idle.push_back(std::move(connection));
    } else {
        // A connection put back idle still counts as open; a lost one makes room for another.
        --pool.open;
    }
    // One connection or one slot came free, so waking one waiter is enough.
    pool.returned.notify_one();
}

}  // namespace server
