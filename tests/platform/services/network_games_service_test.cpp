// native-only: talks to a loopback games server.
#include "platform/services/network_games_service.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <optional>
#include <string>

#include "platform/services/service_test_folder.h"
#include "support/loopback_http_server.h"

namespace {

using services::NetworkGamesService;
using services::Outcome;
using services::Status;

// These check what the game makes of an answer; the protocol itself is checked against the real server.
class NetworkService : public ::testing::Test {
  protected:
    // A null device means the fixture's own folder, so services built without one in the same test
    // share a single device.json and count as the same device. Passing another folder gives a
    // device the server has not met. The service keeps a callback that captures this fixture, so
    // it must not outlive the test.
    std::unique_ptr<NetworkGamesService> Service(const std::string& url, services::HttpLimits limits = {},
                                                 const ServiceTestFolder* device = nullptr) {
        return std::make_unique<NetworkGamesService>(services::NetworkGamesServiceOptions{
            url, ((device != nullptr ? *device : folder).path / "device.json").string(), "top_wave", answers,
            [this] { return frame; }, [] { return std::string("mina"); }, limits});
    }
    // Turns the callback style of Authenticate into a plain return value. The callback writes to a
    // local variable by reference, so the queue has to be drained before this returns. If the
    // callback has not run by then, the result is InternalError with "no answer", which keeps a
    // lost answer from looking like a success.
    Outcome SignIn(NetworkGamesService& service) {
        std::optional<Outcome> answer;
        service.Authenticate([&](const Outcome& outcome) { answer = outcome; });
        ++frame;
        answers->Drain();
        return answer.value_or(Outcome{Status::InternalError, "no answer"});
    }
    // A test drains the queue once after a call that goes over a socket, so Drain has to wait for
    // the pending answer. Without this it could return before the loopback server has replied.
    void SetUp() override { answers->SetWaitForExpected(true); }

    ServiceTestFolder folder;
    // Shared with every service built here: the service posts its answers to it and the test
    // drains it.
    std::shared_ptr<engine::AnswerQueue> answers = std::make_shared<engine::AnswerQueue>();
    // Read through a callback at the time of use, so a later increment is seen by services that
    // already exist.
    std::int64_t frame = 0;
};

// Builds the JSON error body of a refusal. The code is inserted without escaping, so it must not
// contain quotes or backslashes. Problem(503, "unavailable") yields "status":503 and
// "code":"unavailable", and the fixed text "the detail" is what some rows look for in the message.
std::string Problem(int status, const char* code) {
    return std::string("{\"type\":\"about:blank\",\"title\":\"t\",\"status\":") + std::to_string(status) +
           ",\"code\":\"" + code + "\",\"detail\":\"the detail\"}";
}

TEST_F(NetworkService, EachKindOfRefusalBecomesItsStatusAndNothingIsTakenForASignIn) {
    struct Row {
        const char* name;
        LoopbackHttpServer::Reply reply;
        Status status;
        // A part of the expected message, not the whole of it.
        const char* words;
    };
    // The two Retry-After rows use different numbers, 7 and 3, so the wait in the message must
    // come from the header. The 401 and 400 rows must show the detail from the body, while "oops"
    // is no JSON and falls back to the HTTP status. Three of the rows answer 200 and still must
    // not sign anyone in: a body that is not JSON, one without a token and one that is too large.
    const Row rows[] = {
        {"busy",
         {.status = 503, .body = Problem(503, "unavailable"), .headers = "Retry-After: 7\r\n"},
         Status::TimeoutError,
         "try again in 7 s"},
        {"rate",
         {.status = 429, .body = Problem(429, "rate.limited"), .headers = "Retry-After: 3\r\n"},
         Status::TimeoutError,
         "try again in 3 s"},
        {"bad credentials",
         {.status = 401, .body = Problem(401, "auth.bad_device_credentials")},
         Status::AuthenticationError,
         "the detail"},
        {"bad value",
         {.status = 400, .body = Problem(400, "request.bad_value")},
         Status::BadInputError,
         "the detail"},
        {"server fault", {.status = 500, .body = "oops"}, Status::InternalError, "HTTP status 500"},
        {"redirect",
         {.status = 302, .headers = "Location: http://127.0.0.1:1/v1/accounts\r\n"},
         Status::InternalError,
         "HTTP status 302"},
        {"not json", {.status = 200, .body = "<html>"}, Status::InternalError, "not understood"},
        {"no token",
         {.status = 200, .body = "{\"player_id\":\"p\",\"display_name\":\"mina\"}"},
         Status::InternalError,
         "no token"},
        {"hung up", {.closeWithoutReply = true}, Status::InternalError, "cannot be used"},
        {"too large", {.status = 200, .body = std::string(2000, ' ')}, Status::InternalError, "larger than"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        LoopbackHttpServer server(row.reply);
        services::HttpLimits limits;
        // Low enough that the 2000 blanks of the last row go over it, while the other bodies stay
        // below it and fail for their own reasons.
        limits.maxAnswerBytes = 1000;
        // A fresh folder for each row means no credentials are stored yet, which is why every row
        // is expected to call /v1/accounts. It is declared before the service so that it is
        // destroyed after it.
        const ServiceTestFolder newDevice;
        auto service = Service(server.Endpoint(), limits, &newDevice);
        ASSERT_TRUE(service->Activate().Ok());
        const Outcome outcome = SignIn(*service);
        EXPECT_EQ(outcome.status, row.status) << outcome.message;
        EXPECT_NE(outcome.message.find(row.words), std::string::npos) << outcome.message;
        // The outcome alone is not enough: a refused sign-in must also leave the local player
        // unauthenticated.
        EXPECT_FALSE(service->GetLocalPlayer().authenticated);
        EXPECT_EQ(server.Requests(), 1) << "a redirect is not followed, a refusal not retried";
        EXPECT_EQ(server.LastPath(), "/v1/accounts") << "a new device registers";
    }
}

TEST_F(NetworkService, ANewDeviceRegistersAndSignsInWithWhatTheServerGave) {
    // The same reply serves both sign-ins below, so it has to satisfy the registration and the
    // later session request alike.
    LoopbackHttpServer server({.body = "{\"player_id\":\"p1\",\"display_name\":\"mina\",\"token\":\"v1.a.b\","
                                       "\"expires_in\":3600}"});
    auto service = Service(server.Endpoint());
    ASSERT_TRUE(service->Activate().Ok());
    ASSERT_TRUE(SignIn(*service).Ok());
    EXPECT_EQ(service->GetLocalPlayer().id, "p1");
    EXPECT_EQ(service->GetLocalPlayer().userName, "mina");
    // Known by now, the device asks for a session rather than an account.
    ASSERT_TRUE(SignIn(*service).Ok());
    EXPECT_EQ(server.LastPath(), "/v1/sessions");
}

TEST_F(NetworkService, NoServerOrASlowOneFailsTheCallWithoutHangingIt) {
    // A port that was just free: nothing listens there.
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays zero, which lets the system pick a free one at bind. getsockname then writes
    // the chosen port back into this same structure.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // Passed by pointer to getsockname, which reads it as the size of the buffer and writes back
    // the size used.
    socklen_t length = sizeof address;
    ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(probe);
    // The port is stored in network byte order, so ntohs is needed before it is printed into the
    // URL.
    auto closed = Service("http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)));
    ASSERT_TRUE(closed->Activate().Ok());
    const Outcome refused = SignIn(*closed);
    EXPECT_EQ(refused.status, Status::InternalError);
    EXPECT_NE(refused.message.find("cannot reach the games server"), std::string::npos) << refused.message;

    // The reply comes after 3000 ms but the limit below is 200 ms, so the client gives up first.
    // This must be reported as TimeoutError, unlike the refused connection above, which is an
    // InternalError.
    LoopbackHttpServer slow({.body = "{}", .delayMs = 3000});
    services::HttpLimits limits;
    limits.totalTimeoutMs = 200;
    auto impatient = Service(slow.Endpoint(), limits);
    ASSERT_TRUE(impatient->Activate().Ok());
    EXPECT_EQ(SignIn(*impatient).status, Status::TimeoutError);
}

TEST_F(NetworkService, AnAddressTheGameMayNotUseIsRefusedBeforeAnyRequest) {
    LoopbackHttpServer server({.body = "{}"});
    auto service = Service("http://games.example.org");
    // Plain http to a host other than this machine is turned down here, at activation, before a
    // sign-in is tried.
    const Outcome activated = service->Activate();
    EXPECT_FALSE(activated.Ok());
    EXPECT_NE(activated.message.find("only for a server on this machine"), std::string::npos)
        << activated.message;
    // A service that failed to activate must not sign in afterwards either.
    EXPECT_FALSE(SignIn(*service).Ok());
}

TEST_F(NetworkService, AnExpiredTokenIsRenewedWithTheSecretAndTheCallSentOnceMore) {
    const auto session = [](const char* token) {
        return LoopbackHttpServer::Reply{.body =
                                             std::string("{\"player_id\":\"p1\",\"display_name\":\"mina\",") +
                                             "\"token\":\"" + token + "\",\"expires_in\":3600}"};
    };
    // This code, unlike auth.bad_device_credentials, makes the service renew its token and repeat
    // the call.
    const LoopbackHttpServer::Reply expired{.status = 401, .body = Problem(401, "auth.token_expired")};
    const LoopbackHttpServer::Reply scores{
        .body =
            "{\"entries\":[{\"rank\":1,\"player_id\":\"p1\",\"display_name\":\"mina\",\"score\":3,"
            "\"formatted\":\"3\"}],\"me\":{\"rank\":1,\"player_id\":\"p1\",\"display_name\":\"mina\","
            "\"score\":3,\"formatted\":\"3\"},\"next\":null}"};
    struct Row {
        const char* name;
        std::vector<LoopbackHttpServer::Reply> then;  // after the sign-in
        bool loaded;
    };
    // Both rows end at four requests: the sign-in, the refused call, the renewal and the second
    // try. In the second row that second try is refused again, so the scores at the end of the
    // list stay unused; asking for them would be a fifth request and would mean the service
    // retries more than once.
    const Row rows[] = {
        {"renewed", {expired, session("v1.new"), scores}, true},
        {"still expired", {expired, session("v1.new"), expired, scores}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The first reply answers the sign-in and the list answers the later requests in order.
        LoopbackHttpServer server(session("v1.old"), row.then);
        const ServiceTestFolder device;
        auto service = Service(server.Endpoint(), {}, &device);
        ASSERT_TRUE(service->Activate().Ok());
        ASSERT_TRUE(SignIn(*service).Ok());
        std::optional<Outcome> loaded;
        std::vector<services::ScoreEntry> entries;
        // The callback fills locals by reference, so they may be read only after the drain below.
        service->LoadScores("top_wave",
                            [&](const Outcome& outcome, const std::vector<services::ScoreEntry>& got) {
                                loaded = outcome;
                                entries = got;
                            });
        ++frame;
        answers->Drain();
        ASSERT_TRUE(loaded.has_value());
        EXPECT_EQ(loaded->Ok(), row.loaded) << loaded->message;
        EXPECT_EQ(server.Requests(), 4) << "one renewal, one more try";
        // Holds in both rows: even the try that is refused again must carry the renewed token, not
        // v1.old.
        EXPECT_NE(server.LastRequest().find("Authorization: Bearer v1.new"), std::string::npos)
            << server.LastRequest();
        if (row.loaded) {
            ASSERT_EQ(entries.size(), 1U);
            EXPECT_EQ(entries[0].formattedValue, "3");
        } else {
            // When the renewed token is refused as well, the caller gets the refusal itself
            // instead of another renewal.
            EXPECT_EQ(loaded->status, Status::AuthenticationError);
        }
    }
}

}  // namespace
