// Saved games and the save-set: revisions, the played-time rule, idempotency, one transaction.
#include "server_fixture.h"

namespace {

// Used both to build requests and to state what is expected back, so tests compare encoded text
// and never decode.
std::string Data(const std::string& text) {
    return server::EncodeBase64(std::vector<std::uint8_t>(text.begin(), text.end()));
}

class Saves : public ServerTest {
  protected:
    // The base is the revision the caller claims to have opened, and played is in milliseconds.
    // Without a key the call takes the next one from keys_ (k1, k2, ...), so repeating the same
    // write counts as a new request and not as a replay.
    HttpAnswer Put(const Player& player, const std::string& name, std::int64_t base, std::int64_t played,
                   const std::string& text, const std::string& policy = "longest_playtime",
                   const std::string& key = "") {
        const nlohmann::json body{{"base_revision", base},
                                  {"played_time_ms", played},
                                  {"description", "d"},
                                  {"conflict_policy", policy},
                                  {"data", Data(text)}};
        return As(player, "PUT", "/v1/me/saves/" + name, body.dump(),
                  {{"Idempotency-Key", key.empty() ? "k" + std::to_string(++keys_) : key}});
    }
    // Builds save0 up to save(count - 1), all holding the same text, so one comparison per
    // snapshot tells which write it came from. The keys start with "s" and so cannot meet the
    // automatic ones of Put.
    HttpAnswer PutSet(const Player& player, std::int64_t base, std::int64_t played, const std::string& text,
                      const std::string& policy = "longest_playtime", int count = 12) {
        nlohmann::json snapshots = nlohmann::json::array();
        for (int i = 0; i < count; ++i)
            snapshots.push_back(
                {{"name", "save" + std::to_string(i)}, {"description", "s"}, {"data", Data(text)}});
        const nlohmann::json body{{"base_set_revision", base},
                                  {"played_time_ms", played},
                                  {"conflict_policy", policy},
                                  {"snapshots", snapshots}};
        return As(player, "PUT", "/v1/me/save-set", body.dump(),
                  {{"Idempotency-Key", "s" + std::to_string(++keys_)}});
    }
    // Shared by Put and PutSet. GoogleTest makes a new fixture object for each test, so the count
    // restarts together with the server.
    int keys_ = 0;
};

TEST_F(Saves, AWrittenGameReadsBackAtItsRevision) {
    const Player mina = SignUp();
    // A name that was never written reads as revision 0, not as an error, and 0 is the base its
    // first write gives.
    EXPECT_EQ(As(mina, "GET", "/v1/me/saves/GI1.icfg?fields=meta").Json()["revision"], 0);
    const HttpAnswer put = Put(mina, "GI1.icfg", 0, 1000, "hello");
    ASSERT_EQ(put.status, 200) << put.body;
    EXPECT_EQ(put.Json()["kept"], "proposed");
    EXPECT_EQ(put.Json()["saved_game"]["revision"], 1);
    // The size counts decoded bytes: "hello" is 5, while its base64 text is 8 characters.
    EXPECT_EQ(put.Json()["saved_game"]["size"], 5);

    const HttpAnswer read = As(mina, "GET", "/v1/me/saves/GI1.icfg", "", {{"If-Match", "\"1\""}});
    ASSERT_EQ(read.status, 200);
    EXPECT_EQ(read.Json()["data"], Data("hello"));
    EXPECT_EQ(read.Json()["saved_game"]["played_time_ms"], 1000);
    // The same read with an outdated revision is refused, but the answer carries the current saved
    // game, so a client learns the revision without asking again.
    const HttpAnswer changed = As(mina, "GET", "/v1/me/saves/GI1.icfg", "", {{"If-Match", "\"0\""}});
    EXPECT_EQ(changed.status, 412);
    EXPECT_EQ(changed.Code(), "save.revision_mismatch");
    EXPECT_EQ(changed.Json()["saved_game"]["revision"], 1);
}

TEST_F(Saves, BothOpenedRevisionFiveAndTheLongerPlayWins) {
    const Player a = SignUp();
    // Bases 0 to 4 each match the stored revision, so these five writes bring the game to revision
    // 5 without a conflict.
    for (int revision = 0; revision < 5; ++revision)
        ASSERT_EQ(Put(a, "G.icfg", revision, 100, "old").status, 200);
    ASSERT_EQ(Put(a, "G.icfg", 5, 900, "from A").Json()["saved_game"]["revision"], 6);

    struct Case {
        const char* policy;
        std::int64_t played;
        int status;
        // Empty for the refused row, which leaves the loop body before this is read.
        const char* kept;
    } cases[] = {
        {"longest_playtime", 500, 200, "held"},
        {"manual", 950, 412, ""},
        {"longest_playtime", 900, 200, "proposed"},  // equal play: the stored copy does not win
        {"most_recent", 10, 200, "proposed"},
    };
    // The rows run on one game and build on each other, all with the outdated base 5. A's 900 ms
    // beats 500, so the first is held. Manual is refused even with 950. An equal 900 replaces the
    // stored copy, and most_recent then wins with only 10.
    for (const Case& row : cases) {
        SCOPED_TRACE(std::string(row.policy) + " " + std::to_string(row.played));
        // Taken before the write, so a 412 can be shown to return the stored game unchanged.
        const auto before = As(a, "GET", "/v1/me/saves/G.icfg?fields=meta").Json();
        const HttpAnswer answer = Put(a, "G.icfg", 5, row.played, "from B", row.policy);
        ASSERT_EQ(answer.status, row.status) << answer.body;
        if (row.status == 412) {
            EXPECT_EQ(answer.Json()["saved_game"], before);
            continue;
        }
        EXPECT_EQ(answer.Json()["kept"], row.kept);
        EXPECT_TRUE(answer.Json()["conflict"]);
        const auto after = As(a, "GET", "/v1/me/saves/G.icfg").Json();
        // Only the first row is held, while A's text is still stored. Moving a held row behind a
        // proposed one would make "from A" the wrong expectation.
        EXPECT_EQ(after["data"], Data(std::string(row.kept) == "held" ? "from A" : "from B"));
        EXPECT_EQ(answer.Json()["saved_game"], after["saved_game"]);
    }
}

TEST_F(Saves, ARepeatedKeyReplaysAndAReusedKeyIsRefused) {
    const Player mina = SignUp();
    const HttpAnswer first = Put(mina, "G.icfg", 0, 10, "one", "longest_playtime", "same-key");
    // Base 0 no longer matches after the first write, so a server that ran this again would report
    // a conflict. An identical body and a revision still at 1 show that the first answer was
    // replayed.
    const HttpAnswer replay = Put(mina, "G.icfg", 0, 10, "one", "longest_playtime", "same-key");
    EXPECT_EQ(replay.status, first.status);
    EXPECT_EQ(replay.body, first.body);
    EXPECT_EQ(As(mina, "GET", "/v1/me/saves/G.icfg?fields=meta").Json()["revision"], 1);

    // The same key with a different body is no repeat, and it gets an error instead of the old
    // answer.
    const HttpAnswer reused = Put(mina, "G.icfg", 1, 20, "two", "longest_playtime", "same-key");
    EXPECT_EQ(reused.status, 422);
    EXPECT_EQ(reused.Code(), "idempotency.key_reused");
    // As adds only the Authorization header, so this PUT goes out without an idempotency key.
    const HttpAnswer keyless = As(mina, "PUT", "/v1/me/saves/G.icfg", R"({"base_revision":1})");
    EXPECT_EQ(keyless.Code(), "request.bad_value");
}

TEST_F(Saves, AnotherAccountsTokenNeverReachesTheseSaves) {
    const Player a = SignUp("a");
    const Player b = SignUp("b");
    ASSERT_EQ(Put(a, "G.icfg", 0, 10, "a's").status, 200);
    EXPECT_EQ(As(b, "GET", "/v1/me/saves/G.icfg").Json()["data"], "");
    EXPECT_EQ(As(b, "GET", "/v1/me/save-set").Json()["snapshots"].size(), 0u);
    // Base 0 fits although a has already written this name, as revisions are counted per account.
    ASSERT_EQ(Put(b, "G.icfg", 0, 10, "b's").status, 200);
    EXPECT_EQ(As(a, "GET", "/v1/me/saves/G.icfg").Json()["data"], Data("a's"));
}

TEST_F(Saves, NamesOutsideTheSafeSetAre400AndLongTargets414) {
    const Player mina = SignUp();
    // Covers dots in plain and percent-encoded form, an encoded slash, a leading dot, an encoded
    // space, and raw UTF-8 bytes outside ASCII.
    for (const char* name : {"..", "%2e%2e", "..%2fGI", ".hidden", "a%20b", "\xed\x95\x9c", "G\xc3\xa9"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(As(mina, "GET", std::string("/v1/me/saves/") + name + "?fields=meta").status, 400);
    }
    // Call puts the target on the request line as it stands, so the dots reach the server
    // unresolved. The test asks only that this does not succeed.
    const HttpAnswer dotted = As(mina, "GET", "/v1/me/saves/../../v1/me/save-set");
    EXPECT_NE(dotted.status, 200);
    // A name of 101 characters gets 400 like the other bad names, whereas 3000 characters make the
    // target itself too long and get 414.
    EXPECT_EQ(As(mina, "GET", "/v1/me/saves/" + std::string(101, 'a')).status, 400);
    EXPECT_EQ(As(mina, "GET", "/v1/me/saves/" + std::string(3000, 'a')).status, 414);
}

TEST_F(Saves, AtMostSixteenSavedGames) {
    const Player mina = SignUp();
    // Names g0 to g15 fill the allowance, so g16 is the seventeenth name and not a rewrite of an
    // existing one.
    for (int i = 0; i < 16; ++i) ASSERT_EQ(Put(mina, "g" + std::to_string(i), 0, 1, "x").status, 200);
    const HttpAnswer over = Put(mina, "g16", 0, 1, "x");
    EXPECT_EQ(over.status, 409);
    EXPECT_EQ(over.Code(), "save.too_many");
}

TEST_F(Saves, TheSetIsWrittenAndReadWhole) {
    const Player mina = SignUp();
    EXPECT_EQ(
        As(mina, "GET", "/v1/me/save-set").Json(),
        (nlohmann::json{{"set_revision", 0}, {"played_time_ms", 0}, {"snapshots", nlohmann::json::array()}}));
    const HttpAnswer put = PutSet(mina, 0, 5000, "first");
    ASSERT_EQ(put.status, 200) << put.body;
    EXPECT_EQ(put.Json(),
              (nlohmann::json{
                  {"kept", "proposed"}, {"conflict", false}, {"set_revision", 1}, {"played_time_ms", 5000}}));
    const auto set = As(mina, "GET", "/v1/me/save-set").Json();
    ASSERT_EQ(set["snapshots"].size(), 12u);
    for (const auto& snapshot : set["snapshots"]) EXPECT_EQ(snapshot["data"], Data("first"));

    // A device that opened the set before the single write, with less play, is held off.
    ASSERT_EQ(Put(mina, "save3", 1, 7000, "single").status, 200);
    // The single write moved the set from revision 1 to 2, so base 1 is outdated. The 6000 ms here
    // exceeds the 5000 the set was written with but not the 7000 of that single write, and being
    // held shows that the 7000 counts.
    const HttpAnswer stale = PutSet(mina, 1, 6000, "stale");
    EXPECT_EQ(stale.Json()["kept"], "held");
    EXPECT_EQ(stale.Json()["set_revision"], 2);
    EXPECT_EQ(As(mina, "GET", "/v1/me/saves/save3").Json()["data"], Data("single"));

    // Base 2 is current, so the set goes in as revision 3 and also replaces the separately written
    // save3.
    EXPECT_EQ(PutSet(mina, 2, 8000, "second").Json()["set_revision"], 3);
    const auto second = As(mina, "GET", "/v1/me/save-set").Json();
    for (const auto& snapshot : second["snapshots"]) EXPECT_EQ(snapshot["data"], Data("second"));
}

TEST_F(Saves, ASetThatBreaksAnyRuleWritesNothing) {
    const Player mina = SignUp();
    ASSERT_EQ(PutSet(mina, 0, 10, "kept").status, 200);
    nlohmann::json snapshots = nlohmann::json::array();
    snapshots.push_back({{"name", "save0"}, {"description", "s"}, {"data", Data("new")}});
    // The bad name comes second on purpose of order: a server that wrote each snapshot as it
    // checked it would already have changed save0 to "new".
    snapshots.push_back({{"name", "../save1"}, {"description", "s"}, {"data", Data("new")}});
    const nlohmann::json body{{"base_set_revision", 1}, {"played_time_ms", 20}, {"snapshots", snapshots}};
    EXPECT_EQ(As(mina, "PUT", "/v1/me/save-set", body.dump(), {{"Idempotency-Key", "bad"}}).status, 400);
    // Seventeen snapshots are one more than the sixteen saved games an account may hold.
    EXPECT_EQ(PutSet(mina, 1, 20, "x", "longest_playtime", 17).status, 400);
    // Base 0 is outdated against revision 1. Under manual the longer play does not settle it, and
    // the write is refused.
    const HttpAnswer manual = PutSet(mina, 0, 20, "x", "manual");
    EXPECT_EQ(manual.status, 412);
    EXPECT_EQ(manual.Code(), "save.revision_mismatch");
    // Read once after all three refusals, so a change left by any of them would show here.
    const auto kept = As(mina, "GET", "/v1/me/save-set").Json();
    for (const auto& snapshot : kept["snapshots"]) EXPECT_EQ(snapshot["data"], Data("kept"));
}

}  // namespace
