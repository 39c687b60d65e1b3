// The shared leaderboard: best score only, ties to the earlier, paging, and suspect scores.
#include "server_fixture.h"

namespace {

// Each test gets its own folder and server from ServerTest::SetUp, and both helpers address the
// same board, top_wave.
class Board : public ServerTest {
  protected:
    // Splices score into the body as raw text, so a test can send forms such as 1e3, 12.0 or a
    // quoted "12" exactly as written. The status is left for the caller to check.
    HttpAnswer Report(const Player& player, const std::string& score) {
        return As(player, "POST", "/v1/leaderboards/top_wave/scores", "{\"score\":" + score + "}");
    }
    // The query must bring its own question mark. A wrong status is recorded but does not stop the
    // test, and the body is still parsed.
    nlohmann::json Read(const Player& player, const std::string& query = "") {
        const HttpAnswer answer = As(player, "GET", "/v1/leaderboards/top_wave" + query);
        EXPECT_EQ(answer.status, 200) << answer.body;
        return answer.Json();
    }
};

TEST_F(Board, KeepsTheBestScoreAndRanksEqualScoresByWhoCameFirst) {
    const Player early = SignUp("early");
    const Player late = SignUp("late");
    const Player top = SignUp("top");
    // A player without a score still gets a "me" entry, with rank 0, while real ranks start at 1.
    EXPECT_EQ(Read(early)["me"], (nlohmann::json{{"rank", 0},
                                                 {"player_id", early.playerId},
                                                 {"display_name", "early"},
                                                 {"score", 0},
                                                 {"formatted", "0"}}));

    EXPECT_EQ(Report(early, "5").Json(), (nlohmann::json{{"held", false}, {"improved", true}, {"rank", 1}}));
    EXPECT_EQ(Report(late, "5").Json()["rank"], 2);
    EXPECT_EQ(Report(top, "9").Json()["rank"], 1);
    // The 9 from top has moved early from 1 to 2. Reporting 4 leaves the 5 in place, and the rank
    // returned is that of the 5: a 4 would stand third, behind late.
    EXPECT_EQ(Report(early, "4").Json(), (nlohmann::json{{"held", true}, {"improved", false}, {"rank", 2}}));

    const auto board = Read(late);
    ASSERT_EQ(board["entries"].size(), 3u);
    EXPECT_EQ(board["entries"][0]["display_name"], "top");
    EXPECT_EQ(board["entries"][1]["display_name"], "early");
    EXPECT_EQ(board["entries"][1]["score"], 5) << "a lower report replaced the best";
    EXPECT_EQ(board["entries"][2]["display_name"], "late");
    EXPECT_EQ(board["entries"][2]["formatted"], "5");
    EXPECT_EQ(board["me"]["rank"], 3);
    EXPECT_TRUE(board["next"].is_null());
}

TEST_F(Board, PagesFollowTheCursorToTheEnd) {
    std::vector<Player> players;
    for (int i = 0; i < 5; ++i) {
        players.push_back(SignUp("p" + std::to_string(i)));
        // The scores run 10, 9, 8, 7, 6, so the order of sign-up is also the order of rank.
        ASSERT_EQ(Report(players.back(), std::to_string(10 - i)).status, 200);
    }
    std::vector<std::string> seen;
    std::string query = "?limit=2";
    // Five entries at two a page take three pages (2, 2, 1). The bound of five keeps a cursor that
    // never ends from looping forever.
    for (int page = 0; page < 5; ++page) {
        const auto board = Read(players[0], query);
        for (const auto& entry : board["entries"]) {
            seen.push_back(entry["display_name"]);
            // The entry is already in seen, so the size is its rank across pages: the first entry
            // of page two must say 3.
            EXPECT_EQ(entry["rank"], static_cast<int>(seen.size()));
        }
        if (board["next"].is_null()) break;
        query = "?limit=2&after=" + board["next"].get<std::string>();
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"p0", "p1", "p2", "p3", "p4"}));
    for (const char* bad : {"?limit=0", "?limit=101", "?limit=x", "?after=%%%", "?sort=up"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(As(players[0], "GET", std::string("/v1/leaderboards/top_wave") + bad).Code(),
                  "request.bad_value");
    }
}

TEST_F(Board, RefusesScoresThatAreNotWholeNumbersInRange) {
    const Player mina = SignUp();
    // The first value is one past the largest signed 32-bit integer. 1e3 and 12.0 are whole by
    // value but are refused for their form.
    for (const char* score : {"2147483648", "-1", "\"12\"", "1e3", "12.0", "null", "[1]"}) {
        SCOPED_TRACE(score);
        const HttpAnswer answer = Report(mina, score);
        EXPECT_EQ(answer.status, 400);
        EXPECT_EQ(answer.Code(), "score.out_of_range");
    }
    EXPECT_EQ(Report(mina, "2147483647").status, 200);
    EXPECT_EQ(As(mina, "POST", "/v1/leaderboards/weekly/scores", R"({"score":1})").Code(),
              "leaderboard.unknown");
    EXPECT_EQ(As(mina, "GET", "/v1/leaderboards/weekly").Code(), "leaderboard.unknown");
}

TEST_F(Board, ASuspectScoreIsSeenOnlyByItsOwner) {
    const Player honest = SignUp("honest");
    const Player cheat = SignUp("cheat");
    ASSERT_EQ(Report(honest, "12").status, 200);
    const HttpAnswer claimed = Report(cheat, "100000");
    ASSERT_EQ(claimed.status, 200);
    // The owner is told rank 1, as if the score counted for everyone.
    EXPECT_EQ(claimed.Json()["rank"], 1);

    EXPECT_EQ(Read(cheat)["entries"][0]["display_name"], "cheat");
    EXPECT_EQ(Read(cheat)["me"]["score"], 100000);
    const auto others = Read(honest);
    ASSERT_EQ(others["entries"].size(), 1u);
    EXPECT_EQ(others["entries"][0]["display_name"], "honest");
    EXPECT_EQ(others["me"]["rank"], 1);
}

TEST_F(Board, ElevenReportsInASecondHitTheLimit) {
    const Player mina = SignUp();
    for (int i = 1; i <= 10; ++i) ASSERT_EQ(Report(mina, std::to_string(i)).status, 200) << i;
    const HttpAnswer limited = Report(mina, "11");
    EXPECT_EQ(limited.status, 429);
    EXPECT_EQ(limited.Code(), "rate.limited");
    // Exchange stores header names in lower case, so the lookup must use lower case too.
    EXPECT_GE(std::stoi(limited.Header("retry-after")), 1);
}

}  // namespace
