// A small blocking Redis client on a bounded pool of connections, for state that several server
// processes share.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "server/shared_state.h"

struct redisContext;

namespace server {

// Redis cannot be reached, or cannot serve now.
struct RedisUnreachable : SharedStateUnavailable {
    using SharedStateUnavailable::SharedStateUnavailable;
};

struct RedisAddress {
    std::string host;
    int port = 6379;
    int database = 0;
    std::string password;  // never logged
    std::string ForLog() const { return host + ":" + std::to_string(port); }
};

// redis://[:PASSWORD@]HOST[:PORT][/DB]; throws std::invalid_argument with a sentence for the user.
RedisAddress ParseRedisAddress(std::string_view text);

struct RedisValue {
    enum class Kind { Nil, Integer, Text, Array };
    Kind kind = Kind::Nil;
    std::int64_t integer = 0;
    std::string text;
    std::vector<RedisValue> items;
    bool IsNil() const { return kind == Kind::Nil; }
};

using RedisCommand = std::vector<std::string>;

class RedisClient {
  public:
    explicit RedisClient(RedisAddress address);
    ~RedisClient();
    RedisClient(const RedisClient&) = delete;
    RedisClient& operator=(const RedisClient&) = delete;

    // Throws RedisUnreachable when Redis cannot be reached or is not serving, std::runtime_error for
    // any other error reply.
    RedisValue Run(const RedisCommand& command);
    // The commands in one round trip, their answers in order.
    std::vector<RedisValue> Pipeline(const std::vector<RedisCommand>& commands);
    const RedisAddress& Address() const { return address_; }
    // The id of the Redis run that the newest connection reached; another after Redis restarted.
    std::string RunId();

    struct ContextFree {
        void operator()(redisContext* context) const;
    };
    using Connection = std::unique_ptr<redisContext, ContextFree>;

  private:
    struct Pool;
    Connection Connect();
    std::pair<Connection, bool> Take();    // a pooled connection (true), or room to open one (null, false)
    void GiveBack(Connection connection);  // null: the connection was lost
    RedisAddress address_;
    std::unique_ptr<Pool> pool_;
    std::string runId_;  // guarded by the pool's mutex
};

}  // namespace server
