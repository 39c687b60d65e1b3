/*
 * Takes score reports and serves a leaderboard page by page. Both handlers authenticate the
 * caller, check the leaderboard and the input, and only then apply the player's rate limit.
 * ReportScore weighs the score against how fast the player could have climbed, writes the row,
 * hands it to the rank index and answers with the rank. ReadLeaderboard walks the table in score
 * order, and the cursor it returns brings the client to the next page.
 */
#include <algorithm>
#include <charconv>

#include "server/handlers.h"
#include "server/json_body.h"
#include "server/problem.h"

namespace server {
namespace {

constexpr std::int64_t kMaxScore = 2147483647;
constexpr std::int64_t kMaxPage = 100;

// Where a page ends: the last entry's place in the order (score down, earlier first, then id).
struct Cursor {
    std::int64_t rank = 0;
    // One above the highest accepted score, so the default cursor lies before the accepted scores
    // and the first page needs no query of its own.
    std::int64_t score = kMaxScore + 1;
    std::int64_t achievedUs = 0;
    std::string playerId;
};

// Rank 100, score 4200, time 7 and player p1 become 100.4200.7.p1 before encoding. The player id
// stands last so that a dot inside it cannot upset the split.
std::string EncodeCursor(const Cursor& cursor) {
    const std::string text = std::to_string(cursor.rank) + "." + std::to_string(cursor.score) + "." +
                             std::to_string(cursor.achievedUs) + "." + cursor.playerId;
    return EncodeBase64Url(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

std::optional<std::int64_t> Digits(std::string_view text) {
    std::int64_t value = 0;
    // At most 18 digits keeps the value below 10^18, well within 64 bits.
    if (text.empty() || text.size() > 18) return std::nullopt;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Parsing must stop exactly at the end of the text, so 12x is refused; -5 parses but fails the
    // sign check.
    if (error != std::errc{} || end != text.data() + text.size() || value < 0) return std::nullopt;
    return value;
}

Cursor DecodeCursor(std::string_view text) {
    const auto bytes = DecodeBase64Url(text, 256);
    if (!bytes) throw BadValue("'after' is not a cursor of this leaderboard");
    std::string_view rest(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    std::int64_t parts[3] = {};
    for (std::int64_t& part : parts) {
        const std::size_t dot = rest.find('.');
        const auto value = dot == std::string_view::npos ? std::nullopt : Digits(rest.substr(0, dot));
        if (!value) throw BadValue("'after' is not a cursor of this leaderboard");
        part = *value;
        rest.remove_prefix(dot + 1);
    }
    // Whatever follows the third dot is taken whole as the player id.
    return Cursor{parts[0], parts[1], parts[2], std::string(rest)};
}

void CheckLeaderboard(const Context& context, const std::string& id) {
    const auto& known = context.settings.leaderboards;
    if (std::find(known.begin(), known.end(), id) == known.end())
        throw Problem(404, "leaderboard.unknown", "no leaderboard '" + id.substr(0, 64) + "'");
}

nlohmann::json Entry(std::int64_t rank, const std::string& playerId, const std::string& name,
                     std::int64_t score) {
    return {{"rank", rank},
            {"player_id", playerId},
            {"display_name", name},
            {"score", score},
            {"formatted", std::to_string(score)}};
}

}  // namespace

Response ReportScore(Context& context, const Request& request, const std::string& leaderboardId) {
    const Caller caller = Authenticate(context, request);
    CheckLeaderboard(context, leaderboardId);
    const auto body = ParseObject(request.body);
    const Fields fields(body, {"score"});
    // The member is looked for first because operator[] on a const object must not be given an
    // absent name. A missing score thus gets the same error as one out of range.
    const auto score = body.contains("score") ? WholeNumber(body["score"], 0, kMaxScore) : std::nullopt;
    if (!score)
        throw Problem(400, "score.out_of_range", "'score' must be a whole number from 0 to 2147483647");
    Limit(context, limits::kScoreReports, caller.playerId, request.nowMs);

    bool improved = false;
    // Mirrors the row as it will stand after the write. The branches below must keep it in step
    // with the table, since the rank index is fed from it.
    ScoreRow stored{leaderboardId, caller.playerId};
    const Settings& settings = context.settings;
    context.storage.Write([&](Sql& sql) {
        const auto rows = sql.Query(
            "SELECT score, achieved_us, trusted_score, trusted_ms, suspect FROM scores "
            "WHERE leaderboard_id = $1 AND player_id = $2",
            {leaderboardId, caller.playerId});
        std::int64_t since = 0;
        std::int64_t trusted = 0;
        if (rows.empty()) {
            const auto account =
                sql.Query("SELECT created_ms FROM accounts WHERE player_id = $1", {caller.playerId});
            // A first report is measured from the creation of the account. Without an account row
            // no time has passed, and only the burst is allowed.
            since = account.empty() ? request.nowMs : IntAt(account[0], 0);
        } else {
            trusted = IntAt(rows[0], 2);
            since = IntAt(rows[0], 3);
        }
        // Play cannot climb faster than three times the fastest honest climb, plus a burst.
        const double minutes =
            static_cast<double>(std::max<std::int64_t>(0, request.nowMs - since)) / 60000.0;
        // With a trusted score of 100, a burst of 50, 10 honest floors per minute and 2 minutes
        // gone, 150 + 3 * 10 * 2 allows 210: a report of 210 is honest, 211 is suspect.
        const double allowed = static_cast<double>(trusted + settings.scoreBurst) +
                               3.0 * settings.honestFloorsPerMinute * minutes;
        const bool honest = static_cast<double>(*score) <= allowed;
        // An honest but lower score leaves the trusted one where it is.
        const std::int64_t newTrusted = honest ? std::max(trusted, *score) : trusted;
        // An honest report restarts the clock. A suspect one moves neither clock nor trusted
        // score, so the allowance goes on growing from the last trusted point and is not raised by
        // the doubtful score.
        const std::int64_t newTrustedMs = honest ? request.nowMs : since;

        const std::int64_t arrivedUs = context.arrivals.Next();
        stored.score = *score;
        stored.achievedUs = arrivedUs;
        stored.visible = honest;
        if (rows.empty()) {
            improved = true;
            sql.Execute(
                "INSERT INTO scores (leaderboard_id, player_id, score, achieved_us, suspect, trusted_score, "
                "trusted_ms) "
                "VALUES ($1, $2, $3, $4, $5, $6, $7)",
                {leaderboardId, caller.playerId, *score, arrivedUs, std::int64_t{honest ? 0 : 1}, newTrusted,
                 newTrustedMs});
        } else {
            // An equal score is no improvement, so the player keeps the earlier time and with it
            // the better place among ties.
            improved = *score > IntAt(rows[0], 0);
            // A new best brings its own verdict: a higher honest score clears an earlier suspect
            // mark, and a higher suspect one sets it on a row that was visible.
            if (improved) {
                sql.Execute(
                    "UPDATE scores SET score = $1, achieved_us = $2, suspect = $3, trusted_score = $4, "
                    "trusted_ms = $5 "
                    "WHERE leaderboard_id = $6 AND player_id = $7",
                    {*score, arrivedUs, std::int64_t{honest ? 0 : 1}, newTrusted, newTrustedMs, leaderboardId,
                     caller.playerId});
            } else {
                // The old best stands, so its score, time and mark replace those of the weaker
                // report before the index sees them. Only the trusted pair is written.
                stored.score = IntAt(rows[0], 0);
                stored.achievedUs = IntAt(rows[0], 1);
                stored.visible = IntAt(rows[0], 4) == 0;
                sql.Execute(
                    "UPDATE scores SET trusted_score = $1, trusted_ms = $2 WHERE leaderboard_id = $3 AND "
                    "player_id = $4",
                    {newTrusted, newTrustedMs, leaderboardId, caller.playerId});
            }
        }
    });
    // Also when nothing improved: a report retried after a lost index update mends it.
    context.ranks.Store(stored);
    std::int64_t rank = 0;
    // The rank is that of the best that stands, also when this report was lower.
    context.storage.Read([&](Sql& sql) { rank = context.ranks.RankOf(sql, stored, caller.playerId); });
    const nlohmann::json answer{{"held", !improved}, {"improved", improved}, {"rank", rank}};
    return JsonResponse(200, answer.dump());
}

Response ReadLeaderboard(Context& context, const Request& request, const std::string& leaderboardId) {
    const Caller caller = Authenticate(context, request);
    CheckLeaderboard(context, leaderboardId);
    for (const auto& [key, value] : request.query)
        if (key != "limit" && key != "after")
            throw BadValue("unknown query member '" + key.substr(0, 32) + "'");
    std::int64_t limit = kMaxPage;
    if (const auto found = request.query.find("limit"); found != request.query.end()) {
        const auto value = Digits(found->second);
        if (!value || *value < 1 || *value > kMaxPage) throw BadValue("'limit' must be from 1 to 100");
        limit = *value;
    }
    // Without 'after' this stays at the default, which starts at the top.
    Cursor after;
    if (const auto found = request.query.find("after"); found != request.query.end())
        after = DecodeCursor(found->second);
    Limit(context, limits::kLeaderboardReads, caller.playerId, request.nowMs);

    nlohmann::json answer{{"entries", nlohmann::json::array()}, {"next", nullptr}};
    context.storage.Read([&](Sql& sql) {
        // The WHERE clause follows the ORDER BY term by term, so the page starts just after the
        // cursor even if rows were added above it meanwhile. Callers see their own suspect row,
        // but not those of others. One row beyond the limit is fetched to learn whether another
        // page follows.
        const auto rows = sql.Query(
            "SELECT s.player_id, a.display_name, s.score, s.achieved_us FROM scores s "
            "JOIN accounts a ON a.player_id = s.player_id "
            "WHERE s.leaderboard_id = $1 AND (s.suspect = 0 OR s.player_id = $2) "
            "AND (s.score < $3 OR (s.score = $3 AND (s.achieved_us > $4 OR (s.achieved_us = $4 AND "
            "s.player_id > $5)))) "
            "ORDER BY s.score DESC, s.achieved_us, s.player_id LIMIT $6",
            {leaderboardId, caller.playerId, after.score, after.achievedUs, after.playerId, limit + 1});
        // Numbering goes on from the cursor: after rank 100 the next entry is 101.
        std::int64_t rank = after.rank;
        for (std::size_t i = 0; i < rows.size() && static_cast<std::int64_t>(i) < limit; ++i) {
            ++rank;
            answer["entries"].push_back(
                Entry(rank, TextAt(rows[i], 0), TextAt(rows[i], 1), IntAt(rows[i], 2)));
            // With a limit of 2 and three rows fetched, the second row becomes the cursor and the
            // third is left for the next page. With just two rows, next stays null.
            if (static_cast<std::int64_t>(i) + 1 == limit && static_cast<std::int64_t>(rows.size()) > limit)
                answer["next"] =
                    EncodeCursor(Cursor{rank, IntAt(rows[i], 2), IntAt(rows[i], 3), TextAt(rows[i], 0)});
        }
        // The left join returns the account even when it has no score here. The score column is
        // then null, and the caller is shown with rank 0 and score 0.
        const auto mine = sql.Query(
            "SELECT a.display_name, s.score, s.achieved_us FROM accounts a LEFT JOIN scores s "
            "ON s.player_id = a.player_id AND s.leaderboard_id = $1 WHERE a.player_id = $2",
            {leaderboardId, caller.playerId});
        const std::string name = mine.empty() ? std::string() : TextAt(mine[0], 0);
        if (mine.empty() || std::holds_alternative<std::nullptr_t>(mine[0][1])) {
            answer["me"] = Entry(0, caller.playerId, name, 0);
        } else {
            const ScoreRow row{leaderboardId, caller.playerId, IntAt(mine[0], 1), IntAt(mine[0], 2)};
            answer["me"] =
                Entry(context.ranks.RankOf(sql, row, caller.playerId), caller.playerId, name, row.score);
        }
    });
    return JsonResponse(200, answer.dump());
}

}  // namespace server
