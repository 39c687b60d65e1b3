// native-only: reads from a loopback HTTP server.
#include "platform/services/realtime_database.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "support/loopback_http_server.h"

namespace {

using engine::AnswerQueue;
using services::RealtimeDatabase;

struct Outcome {
    // Tells a callback that never ran from one that ran without a text.
    bool answered = false;
    std::optional<std::string> text;
    std::string failure;
};

struct RealtimeDatabaseRead : ::testing::Test {
    std::shared_ptr<AnswerQueue> answers = std::make_shared<AnswerQueue>();
    // Written by the callback through this, so it keeps the last answer until a test resets it.
    Outcome outcome;

    // Makes the single Drain in each read wait for the network answer.
    void SetUp() override { answers->SetWaitForExpected(true); }

    // Passes on whether the read was accepted. A false result means no read was started by this
    // call, as when one is still in flight.
    bool Start(RealtimeDatabase& db, const std::string& endpoint) {
        return db.ReadStringOnce(endpoint, "qrvVersion",
                                 [this](std::optional<std::string> text, const std::string& failure) {
                                     outcome = {true, std::move(text), failure};
                                 });
    }
    // The database lives only for this call, so the queue is drained before it goes out of scope.
    // The result is a copy of the shared outcome.
    Outcome Read(const std::string& endpoint, RealtimeDatabase::Limits limits = {}) {
        RealtimeDatabase db(answers, limits);
        EXPECT_TRUE(Start(db, endpoint));
        answers->Drain();
        return outcome;
    }
};

TEST_F(RealtimeDatabaseRead, AJsonStringWithStatus200IsTheOnlyAcceptedAnswer) {
    struct Row {
        const char* name;
        LoopbackHttpServer::Reply reply;
        std::optional<std::string> text;
        const char* failure;
    };
    // A valid JSON string of 5002 bytes with its quotes, so its size is the one reason to reject
    // it.
    const std::string huge = "\"" + std::string(5000, '1') + "\"";
    // The 404 row carries a body that would be accepted with status 200, which shows that the
    // status is checked as well as the content. Blanks around the string are allowed, but a
    // number, null or an object is refused even though each is valid JSON.
    const Row rows[] = {
        {"string", {.body = "\"1.3.0\""}, "1.3.0", ""},
        {"string with blanks around", {.body = "  \"2.0.0\"\n"}, "2.0.0", ""},
        {"not found", {.status = 404, .body = "\"1.3.0\""}, std::nullopt, "HTTP status 404"},
        {"server error", {.status = 500}, std::nullopt, "HTTP status 500"},
        {"redirect",
         {.status = 302, .headers = "Location: http://127.0.0.1:1/qrvVersion.json\r\n"},
         std::nullopt,
         "HTTP status 302"},
        {"number", {.body = "2"}, std::nullopt, "not a JSON string"},
        {"null", {.body = "null"}, std::nullopt, "not a JSON string"},
        {"object", {.body = "{\"qrvVersion\":\"1.3.0\"}"}, std::nullopt, "not a JSON string"},
        {"not JSON", {.body = "1.3.0"}, std::nullopt, "not JSON"},
        {"huge body", {.body = huge}, std::nullopt, "larger than 4096 bytes"},
        {"connection closed", {.closeWithoutReply = true}, std::nullopt, "Server returned nothing"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        LoopbackHttpServer server(row.reply);
        // The added slash must not lead to a double slash: the path requested is still
        // /qrvVersion.json.
        const Outcome got = Read(server.Endpoint() + "/");
        EXPECT_TRUE(got.answered);
        EXPECT_EQ(got.text, row.text);
        EXPECT_NE(got.failure.find(row.failure), std::string::npos) << got.failure;
        EXPECT_EQ(server.LastPath(), "/qrvVersion.json");
    }
}

TEST_F(RealtimeDatabaseRead, NoServerAndASilentServerAnswerWithAFailure) {
    std::string closedPort;
    {
        // The server is destroyed at the end of this block, which leaves an address where nothing
        // listens any more.
        LoopbackHttpServer gone({});
        closedPort = gone.Endpoint();
    }
    const Outcome refused = Read(closedPort);
    EXPECT_TRUE(refused.answered);
    EXPECT_FALSE(refused.text);
    EXPECT_FALSE(refused.failure.empty());

    LoopbackHttpServer silent({.body = "\"9.0.0\"", .delayMs = 3000});
    // The connect limit is far above the total limit, so it is the 200 ms total that ends the
    // read, long before the reply due at 3000 ms.
    const Outcome late = Read(silent.Endpoint(), {.connectTimeoutMs = 5000, .totalTimeoutMs = 200});
    EXPECT_TRUE(late.answered);
    // The late body is a valid string, but none of it may reach the caller.
    EXPECT_FALSE(late.text);
    EXPECT_NE(late.failure.find("Timeout"), std::string::npos) << late.failure;
}

TEST_F(RealtimeDatabaseRead, OneReadAtATimeAndAStoppedReadNeverAnswers) {
    // The delay keeps the first read in flight while Busy and the second Start are checked.
    LoopbackHttpServer slow({.body = "\"1.3.0\"", .delayMs = 400});
    RealtimeDatabase db(answers);
    EXPECT_TRUE(Start(db, slow.Endpoint()));
    EXPECT_TRUE(db.Busy());
    EXPECT_FALSE(Start(db, slow.Endpoint())) << "a second read while the first is in flight";
    answers->Drain();
    EXPECT_TRUE(outcome.answered);
    EXPECT_EQ(outcome.text, "1.3.0");
    EXPECT_FALSE(db.Busy());
    // The refused second read must not have reached the server.
    EXPECT_EQ(slow.Requests(), 1);

    // Clears the first answer; otherwise the final check would see answered still set from it.
    outcome = {};
    LoopbackHttpServer stalled({.body = "\"1.3.0\"", .delayMs = 5000});
    // The same object accepts a new read once the earlier one has been answered.
    EXPECT_TRUE(Start(db, stalled.Endpoint()));
    // Stop must free the object at once, without waiting out the 5000 ms delay, and the drain
    // after it must find nothing to deliver.
    db.Stop();
    EXPECT_FALSE(db.Busy());
    answers->Drain();
    EXPECT_FALSE(outcome.answered) << "the answer of a stopped read is dropped";
}

}  // namespace
