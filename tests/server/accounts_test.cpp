// Device accounts, sessions, tokens and link codes against the real server.

#include "server/crypto.h"
#include "server/key_file.h"
#include "server/storage.h"
#include "server/tokens.h"
#include "server_fixture.h"

namespace {

using AccountsTest = ServerTest;

// Registers devices, opens sessions and links devices over HTTP, checking the status and error
// code of the answers. A device's ID and secret buy a bearer token, the token opens the player's
// routes, and a link code lets another device into the same account. Named() builds the
// registration body: the device's credentials plus a display name. Two tests also reach behind the
// HTTP interface: one signs its own tokens with the server's key file, the other backdates link
// codes in its database.
nlohmann::json Named(const Device& device, const std::string& name) {
    auto body = device.Credentials();
    body["display_name"] = name;
    return body;
}

TEST_F(AccountsTest, RegistrationIsIdempotentAndSessionsNeedTheSecret) {
    const Player mina = SignUp("mina");
    ASSERT_FALSE(mina.token.empty());

    // The same credentials again answer 200 instead of the 201 of a first registration. The player
    // stays the same, but the newer name replaces the old one.
    const HttpAnswer again = Post("/v1/accounts", Named(mina.device, "mina2"));
    EXPECT_EQ(again.status, 200);
    EXPECT_EQ(again.Json()["player_id"], mina.playerId);
    EXPECT_EQ(again.Json()["display_name"], "mina2");

    const HttpAnswer session = Post("/v1/sessions", mina.device.Credentials());
    ASSERT_EQ(session.status, 200) << session.body;
    EXPECT_EQ(session.Json()["player_id"], mina.playerId);
    EXPECT_EQ(session.Json()["expires_in"], 3600);

    // A known device ID with a different secret.
    Device thief = mina.device;
    thief.secret = NewDevice().secret;
    for (const char* route : {"/v1/accounts", "/v1/sessions"}) {
        SCOPED_TRACE(route);
        const HttpAnswer refused = Post(route, Named(thief, "x"));
        EXPECT_EQ(refused.status, 401);
        EXPECT_EQ(refused.Code(), "auth.bad_device_credentials");
    }
    // A device that never registered gets the same code as a wrong secret, so the answer does not
    // tell which IDs exist.
    EXPECT_EQ(Post("/v1/sessions", NewDevice().Credentials()).Code(), "auth.bad_device_credentials");
}

TEST_F(AccountsTest, BadBodiesAreRefusedWithTheirCode) {
    const Device device = NewDevice();
    std::string upper = device.id;
    // std::toupper is undefined for negative values, hence the cast to unsigned char first.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // Each row spoils one thing in the body. insert(1, ...) puts a member just after the opening
    // brace, substr(1) leaves the secret one character short, and 65 characters are already too
    // many for a name.
    struct Case {
        const char* name;
        std::string body;
        const char* code;
    } cases[] = {
        {"not json", "{\"device_id\":", "request.malformed_json"},
        {"not an object", "[1,2]", "request.malformed_json"},
        {"unknown member", Named(device, "a").dump().insert(1, "\"admin\":true,"), "request.unknown_field"},
        {"uppercase id", Named(Device{upper, device.secret}, "a").dump(), "request.bad_value"},
        {"short secret", Named(Device{device.id, device.secret.substr(1)}, "a").dump(), "request.bad_value"},
        {"name too long", Named(device, std::string(65, 'x')).dump(), "request.bad_value"},
        {"name not text",
         R"({"device_id":")" + device.id + R"(","secret":")" + device.secret + R"(","display_name":5})",
         "request.bad_value"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // Sent as raw text, because two of these bodies are not JSON objects and one of them does
        // not even parse.
        const HttpAnswer answer = Call(Port(), "POST", "/v1/accounts", row.body);
        EXPECT_EQ(answer.status, 400);
        EXPECT_EQ(answer.Code(), row.code);
        EXPECT_EQ(answer.Header("content-type"), "application/problem+json");
    }
}

TEST_F(AccountsTest, ControlCharactersLeaveTheDisplayName) {
    const Device device = NewDevice();
    // The line feed and the U+0007 character must go, while the space and the three-byte UTF-8
    // character stay.
    const HttpAnswer answer = Post("/v1/accounts", Named(device, "mi\nna\u0007 \xed\x95\x9c"));
    ASSERT_EQ(answer.status, 201);
    EXPECT_EQ(answer.Json()["display_name"], "mina \xed\x95\x9c");
}

TEST_F(AccountsTest, DamagedExpiredAndRevokedTokensAre401) {
    const Player mina = SignUp();
    // With the server's own key the test can sign tokens that pass the signature check, so other
    // reasons for refusal can be reached.
    const auto key = server::LoadOrCreateKey(server_->KeyFile().string());
    const auto digest =
        server::Sha256(std::string_view(reinterpret_cast<const char*>(key.data()), key.size()));
    const server::TokenSigner signer(key, server::Hex(digest.data(), 4));
    // Carries the same identifier as the real signer but a random key, so the MAC is what gives
    // its tokens away.
    const server::TokenSigner stranger(server::RandomBytes(32), server::Hex(digest.data(), 4));
    // Token expiry is in milliseconds: now + 60000 is a minute ahead, now - 1000 a second ago.
    const std::int64_t now = std::chrono::duration_cast<std::chrono::milliseconds>(
                                 std::chrono::system_clock::now().time_since_epoch())
                                 .count();

    std::string flipped = mina.token;
    // Picks a character that is sure to differ: A becomes B, anything else becomes A.
    flipped[flipped.size() / 2] = flipped[flipped.size() / 2] == 'A' ? 'B' : 'A';
    // The last two rows are signed with the right key. One names a player who does not exist and
    // is simply invalid; the other is right in all but its time, and so gets the expiry code.
    struct Case {
        const char* name;
        std::string token;
        const char* code;
    } cases[] = {
        {"flipped byte", flipped, "auth.invalid_token"},
        {"cut MAC", mina.token.substr(0, mina.token.size() - 5), "auth.invalid_token"},
        {"no MAC", mina.token.substr(0, mina.token.rfind('.')), "auth.invalid_token"},
        {"another key", stranger.Issue({mina.playerId, mina.device.id, 0, now + 60000, ""}),
         "auth.invalid_token"},
        {"another player", signer.Issue({std::string(32, 'a'), mina.device.id, 0, now + 60000, ""}),
         "auth.invalid_token"},
        {"expired", signer.Issue({mina.playerId, mina.device.id, 0, now - 1000, ""}), "auth.token_expired"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        const HttpAnswer answer =
            Call(Port(), "GET", "/v1/me/save-set", "", {{"Authorization", "Bearer " + row.token}});
        EXPECT_EQ(answer.status, 401);
        EXPECT_EQ(answer.Code(), row.code);
    }
    EXPECT_EQ(Call(Port(), "GET", "/v1/me/save-set").Code(), "auth.missing");
    // The untouched token still works, so the refusals above came from the tokens and not from the
    // route.
    EXPECT_EQ(As(mina, "GET", "/v1/me/save-set").status, 200);

    EXPECT_EQ(As(mina, "DELETE", "/v1/sessions/current").status, 204);
    const HttpAnswer revoked = As(mina, "GET", "/v1/me/save-set");
    EXPECT_EQ(revoked.status, 401);
    EXPECT_EQ(revoked.Code(), "auth.invalid_token");
    // Ending a session revokes its token but not the device, which can sign in again for a new
    // one.
    const auto fresh = Post("/v1/sessions", mina.device.Credentials()).Json();
    EXPECT_EQ(As(Player{mina.device, mina.playerId, fresh["token"]}, "GET", "/v1/me/save-set").status, 200);
}

TEST_F(AccountsTest, DeletingTheAccountEndsItsTokensAndDevices) {
    const Player mina = SignUp();
    EXPECT_EQ(As(mina, "DELETE", "/v1/me").status, 204);
    EXPECT_EQ(As(mina, "GET", "/v1/me/save-set").status, 401);
    // The device went with the account, so its credentials are now refused like those of an
    // unknown one.
    EXPECT_EQ(Post("/v1/sessions", mina.device.Credentials()).Code(), "auth.bad_device_credentials");
}

class LinkTest : public ServerTest {
  protected:
    // Checks with EXPECT because ASSERT returns without a value and cannot be used in a function
    // that returns a string.
    std::string NewCode(const Player& player) {
        const HttpAnswer answer = As(player, "POST", "/v1/me/link-codes", "{}");
        EXPECT_EQ(answer.status, 201) << answer.body;
        EXPECT_EQ(answer.Json()["expires_in"], 600);
        return answer.Json()["code"];
    }
    // With "fail" a device that has progress of its own is refused with a summary; "move" lets it
    // change accounts.
    HttpAnswer LinkWith(const Device& device, const std::string& code,
                        const std::string& onExisting = "fail") {
        auto body = device.Credentials();
        body["code"] = code;
        body["on_existing"] = onExisting;
        return Post("/v1/links", body);
    }
};

TEST_F(LinkTest, ANewDeviceJoinsTheCodesAccountOnce) {
    const Player mina = SignUp();
    const std::string code = NewCode(mina);
    // Two groups of four and a dash. The length is asserted first because code[4] is read next.
    ASSERT_EQ(code.size(), 9u);
    EXPECT_EQ(code[4], '-');

    const Device phone = NewDevice();
    // Players may type the code without its dash and in lower case.
    std::string typed = code;
    typed.erase(4, 1);
    for (char& c : typed) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const HttpAnswer linked = LinkWith(phone, typed);
    ASSERT_EQ(linked.status, 200) << linked.body;
    EXPECT_EQ(linked.Json()["player_id"], mina.playerId);
    // The phone's own secret now opens mina's account.
    EXPECT_EQ(Post("/v1/sessions", phone.Credentials()).Json()["player_id"], mina.playerId);

    const HttpAnswer again = LinkWith(NewDevice(), code);
    EXPECT_EQ(again.status, 410);
    EXPECT_EQ(again.Code(), "link.code_used");
}

TEST_F(LinkTest, ANewerCodeRetiresTheOlderAndAnOldCodeExpires) {
    const Player mina = SignUp();
    const std::string first = NewCode(mina);
    const std::string second = NewCode(mina);
    // The first code was never used, but issuing the second retired it, and it answers as a used
    // one.
    EXPECT_EQ(LinkWith(NewDevice(), first).Code(), "link.code_used");

    // Backdating the rows saves waiting out the 600 s. Two rows change because a retired code
    // stays in the table.
    server::OpenStorageAt(server_->Database())->Write([](server::Sql& sql) {
        EXPECT_EQ(sql.Execute("UPDATE link_codes SET expires_ms = 0", {}), 2);  // both codes
    });
    const HttpAnswer expired = LinkWith(NewDevice(), second);
    EXPECT_EQ(expired.status, 410);
    EXPECT_EQ(expired.Code(), "link.code_expired");
}

TEST_F(LinkTest, ADeviceWithProgressElsewhereIsAskedBeforeItMoves) {
    const Player mina = SignUp("mina");
    const Player phone = SignUp("phone");
    // A single score is enough to count as progress.
    ASSERT_EQ(As(phone, "POST", "/v1/leaderboards/top_wave/scores", R"({"score":7})").status, 200);
    const std::string code = NewCode(mina);

    const HttpAnswer asked = LinkWith(phone.device, code);
    ASSERT_EQ(asked.status, 409) << asked.body;
    EXPECT_EQ(asked.Code(), "link.device_has_progress");
    EXPECT_EQ(asked.Json()["summary"],
              (nlohmann::json{{"best_score", 7}, {"played_time_ms", 0}, {"saves", 0}}));

    // The same code works now, so the refusal before it did not use the code up.
    const HttpAnswer moved = LinkWith(phone.device, code, "move");
    ASSERT_EQ(moved.status, 200) << moved.body;
    EXPECT_EQ(moved.Json()["player_id"], mina.playerId);
    EXPECT_EQ(As(phone, "GET", "/v1/me/save-set").Code(), "auth.invalid_token")
        << "the old account's token lives on";
}

TEST_F(LinkTest, TheSixthWrongCodeIsRefusedForAWhile) {
    const Player mina = SignUp();
    const std::string code = NewCode(mina);
    const Device guesser = NewDevice();
    for (int i = 0; i < 5; ++i) {
        // A malformed code and a well-formed wrong one get the same answer, and both count towards
        // the limit.
        const HttpAnswer wrong = LinkWith(guesser, i == 0 ? "not a code" : "BBBB-BBBB");
        EXPECT_EQ(wrong.status, 404);
        EXPECT_EQ(wrong.Code(), "link.code_wrong");
    }
    // Even the right code is refused now, so the limit holds whatever code is sent.
    const HttpAnswer refused = LinkWith(guesser, code);
    EXPECT_EQ(refused.status, 429);
    EXPECT_EQ(refused.Code(), "rate.limited");
    EXPECT_GE(std::stoi(refused.Header("retry-after")), 1);
}

}  // namespace
