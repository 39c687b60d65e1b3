/*
 * Reads and writes a player's saved games, singly or as a set. Each handler authenticates the
 * caller and validates the request before it enters the storage callback. The writers first look
 * for a kept answer to the same keyed request, then compare the client's base revision with the
 * stored one, let ProposedWins decide, write, and keep the answer. A single write also raises the
 * set's revision, so the two ways of writing notice each other.
 */
#include <set>

#include "server/handlers.h"
#include "server/idempotency.h"
#include "server/json_body.h"
#include "server/names.h"
#include "server/problem.h"

namespace server {
namespace {

constexpr std::size_t kMaxSaveBytes = 1024 * 1024;
constexpr std::size_t kMaxDescriptionBytes = 1024;
// Ten years of 365 days, 315,360,000,000 ms; the LL keeps the product out of 32-bit int, where it
// would overflow.
constexpr std::int64_t kMaxPlayedTimeMs = 10LL * 365 * 24 * 3600 * 1000;
// Up to 2^53 every whole number has an exact double, so a JSON reader that holds numbers as
// doubles does not round a revision.
constexpr std::int64_t kMaxRevision = std::int64_t{1} << 53;
constexpr std::int64_t kMaxSaves = 16;

enum class Policy { LongestPlaytime, MostRecent, Manual };

// A missing field means longest_playtime; an unknown word is refused instead of falling back to
// it.
Policy ReadPolicy(const Fields& fields) {
    const auto text = fields.OptionalText("conflict_policy", 32).value_or("longest_playtime");
    if (text == "longest_playtime") return Policy::LongestPlaytime;
    if (text == "most_recent") return Policy::MostRecent;
    if (text == "manual") return Policy::Manual;
    throw BadValue("'conflict_policy' must be longest_playtime, most_recent or manual");
}

// Whether the proposed copy is written. The stored copy wins a conflict only by strictly more play.
bool ProposedWins(bool conflict, Policy policy, std::int64_t storedPlayedMs, std::int64_t proposedPlayedMs) {
    // Without a conflict the proposal is written even if it has less play. In a conflict under
    // LongestPlaytime, stored 5000 against proposed 5000 writes, and against 4999 keeps the stored
    // copy.
    if (!conflict || policy == Policy::MostRecent) return true;
    if (policy == Policy::Manual)
        throw Problem(412, "save.revision_mismatch", "the stored revision has changed");
    return storedPlayedMs <= proposedPlayedMs;
}

void CheckName(const std::string& name) {
    if (!IsSaveName(name)) throw BadValue("not a saved game name");
}

Bytes ReadData(const Fields& fields) {
    // The text bound is 1,398,105 characters, just enough for the 1,398,104 that 1 MiB takes in
    // padded base64. The second limit holds the decoded bytes to 1 MiB.
    auto data = DecodeBase64(fields.Text("data", kMaxSaveBytes * 4 / 3 + 4), kMaxSaveBytes);
    if (!data) throw BadValue("'data' must be padded base64 of at most 1 MiB");
    return std::move(*data);
}

// Revision 0 stands for a save that is not stored, because the first insert gives a row revision
// 1.
struct Meta {
    std::string name;
    std::int64_t revision = 0;
    std::int64_t playedMs = 0;
    std::string description;
    std::int64_t modifiedMs = 0;
    std::int64_t size = 0;

    nlohmann::json Json() const {
        return {{"name", name},
                {"revision", revision},
                {"played_time_ms", playedMs},
                {"description", description},
                {"modified_ms", modifiedMs},
                {"size", size}};
    }
};

// Takes the size with length(data), so the data itself is not fetched. With no row it returns the
// name with zeros, which lets a client create a save by sending base_revision 0 without a
// conflict.
Meta StoredMeta(Sql& sql, const std::string& playerId, const std::string& name) {
    const auto rows = sql.Query(
        "SELECT revision, played_time_ms, description, modified_ms, length(data) FROM saves "
        "WHERE player_id = $1 AND name = $2",
        {playerId, name});
    Meta meta;
    meta.name = name;
    if (rows.empty()) return meta;
    return Meta{
        name, IntAt(rows[0], 0), IntAt(rows[0], 1), TextAt(rows[0], 2), IntAt(rows[0], 3), IntAt(rows[0], 4)};
}

// Takes one quoted run of digits: "12" in its quotes becomes 1, then 12. Empty quotes, weak tags,
// lists and * are refused.
std::int64_t RevisionInIfMatch(const std::string& header) {
    if (header.size() < 3 || header.front() != '"' || header.back() != '"')
        throw BadValue("If-Match must be \"REVISION\"");
    std::int64_t revision = 0;
    for (std::size_t i = 1; i + 1 < header.size(); ++i) {
        const char c = header[i];
        // Testing before the multiplication keeps the sum in range: at most 2^53 * 10 + 9, far
        // below the 64-bit limit. The result may exceed kMaxRevision, which is harmless in a
        // comparison for equality.
        if (c < '0' || c > '9' || revision > kMaxRevision) throw BadValue("If-Match must be \"REVISION\"");
        revision = revision * 10 + (c - '0');
    }
    return revision;
}

// The parameters are player, name, played time, description, modified time and data, in that order
// for both writers. The database counts the revision itself: 1 on insert, one more on each update.
constexpr const char* kUpsertSave =
    "INSERT INTO saves (player_id, name, revision, played_time_ms, description, modified_ms, data) "
    "VALUES ($1, $2, 1, $3, $4, $5, $6) ON CONFLICT (player_id, name) DO UPDATE SET "
    "revision = saves.revision + 1, played_time_ms = excluded.played_time_ms, "
    "description = excluded.description, modified_ms = excluded.modified_ms, data = excluded.data";

// Counts the union of stored and proposed names, so overwriting takes no extra room. With 15
// stored, proposing one of them and one new name makes 16 and passes; a second new name makes 17
// and throws.
void CheckRoomFor(Sql& sql, const std::string& playerId, const std::set<std::string>& names) {
    std::set<std::string> all = names;
    for (const SqlRow& row : sql.Query("SELECT name FROM saves WHERE player_id = $1", {playerId}))
        all.insert(TextAt(row, 0));
    if (static_cast<std::int64_t>(all.size()) > kMaxSaves)
        throw Problem(409, "save.too_many", "an account holds at most 16 saved games");
}

}  // namespace

Response ReadSave(Context& context, const Request& request, const std::string& name) {
    const Caller caller = Authenticate(context, request);
    CheckName(name);
    bool metaOnly = false;
    for (const auto& [key, value] : request.query) {
        if (key != "fields" || value != "meta") throw BadValue("the only query is fields=meta");
        metaOnly = true;
    }
    const std::optional<std::int64_t> wanted =
        request.ifMatch.empty() ? std::nullopt : std::optional(RevisionInIfMatch(request.ifMatch));

    nlohmann::json answer;
    context.storage.Read([&](Sql& sql) {
        const Meta meta = StoredMeta(sql, caller.playerId, name);
        // The metadata answer returns before the If-Match comparison, so a well-formed If-Match
        // has no effect on it.
        if (metaOnly) {
            answer = meta.Json();
            return;
        }
        // A save that is not stored has revision 0: If-Match "0" accepts it, and the answer is a
        // 200 with empty data.
        if (wanted && *wanted != meta.revision) {
            Problem problem(412, "save.revision_mismatch", "the stored revision differs from If-Match");
            problem.extra["saved_game"] = meta.Json();
            throw problem;
        }
        const auto rows =
            sql.Query("SELECT data FROM saves WHERE player_id = $1 AND name = $2", {caller.playerId, name});
        answer = {{"saved_game", meta.Json()},
                  {"data", rows.empty() ? std::string() : EncodeBase64(BlobAt(rows[0], 0))}};
    });
    return JsonResponse(200, answer.dump());
}

Response WriteSave(Context& context, const Request& request, const std::string& name) {
    const Caller caller = Authenticate(context, request);
    CheckName(name);
    const KeyedRequest keyed = KeyOf(request, caller.playerId);
    const auto body = ParseObject(request.body);
    const Fields fields(body, {"base_revision", "played_time_ms", "description", "conflict_policy", "data"});
    const std::int64_t baseRevision = fields.Whole("base_revision", 0, kMaxRevision);
    const std::int64_t playedMs = fields.Whole("played_time_ms", 0, kMaxPlayedTimeMs);
    const std::string description = fields.Text("description", kMaxDescriptionBytes);
    const Policy policy = ReadPolicy(fields);
    const Bytes data = ReadData(fields);
    // Placed after validation, so a malformed request throws before it reaches the limit. A retry
    // that will get a kept answer still passes through here.
    Limit(context, limits::kSavePuts, caller.playerId, request.nowMs);

    Response response;
    context.storage.Write([&](Sql& sql) {
        // Must come before the revision check. A write on base 3 stores revision 4, so its retry,
        // still carrying base 3, would otherwise look like a conflict.
        if (auto kept = KeptAnswer(sql, keyed, request.nowMs)) {
            response = std::move(*kept);
            return;
        }
        const Meta stored = StoredMeta(sql, caller.playerId, name);
        const bool conflict = baseRevision != stored.revision;
        bool written = false;
        try {
            written = ProposedWins(conflict, policy, stored.playedMs, playedMs);
        } catch (Problem& problem) {
            // Caught by reference and rethrown with a bare throw, so the 412 carries the stored
            // save for the client to resolve by hand.
            problem.extra["saved_game"] = stored.Json();
            throw;
        }
        Meta now = stored;
        if (written) {
            // Only a new name can raise the count, so replacing a save skips this check.
            if (stored.revision == 0) CheckRoomFor(sql, caller.playerId, {name});
            sql.Execute(kUpsertSave,
                        {caller.playerId, name, playedMs, description, request.nowMs, Blob{data}});
            // Raising set_revision makes a later set write on the old base a conflict. The set's
            // played time only grows here: with 9000 stored, a save at 5000 leaves 9000 and one at
            // 12000 sets 12000.
            sql.Execute(
                "UPDATE accounts SET set_revision = set_revision + 1, set_played_time_ms = "
                "CASE WHEN set_played_time_ms < $1 THEN $1 ELSE set_played_time_ms END WHERE player_id = $2",
                {playedMs, caller.playerId});
            // Read back to report the revision and size as the database now holds them. When the
            // proposal loses, `now` still describes the stored copy.
            now = StoredMeta(sql, caller.playerId, name);
        }
        const nlohmann::json answer{
            {"kept", written ? "proposed" : "held"}, {"conflict", conflict}, {"saved_game", now.Json()}};
        response = JsonResponse(200, answer.dump());
        // A "held" outcome is kept too, but a thrown 412 leaves the callback before this line and
        // is not.
        KeepAnswer(sql, keyed, response, request.nowMs);
    });
    return response;
}

Response ReadSaveSet(Context& context, const Request& request) {
    const Caller caller = Authenticate(context, request);
    if (!request.query.empty()) throw BadValue("this route takes no query");
    // These values are the answer when the account row is not found: zeros and an empty list, not
    // an error.
    nlohmann::json answer{{"set_revision", 0}, {"played_time_ms", 0}, {"snapshots", nlohmann::json::array()}};
    context.storage.Read([&](Sql& sql) {
        const auto account = sql.Query(
            "SELECT set_revision, set_played_time_ms FROM accounts WHERE player_id = $1", {caller.playerId});
        if (!account.empty()) {
            answer["set_revision"] = IntAt(account[0], 0);
            answer["played_time_ms"] = IntAt(account[0], 1);
        }
        for (const SqlRow& row :
             sql.Query("SELECT name, description, data FROM saves WHERE player_id = $1 ORDER BY name",
                       {caller.playerId})) {
            answer["snapshots"].push_back({{"name", TextAt(row, 0)},
                                           {"description", TextAt(row, 1)},
                                           {"data", EncodeBase64(BlobAt(row, 2))}});
        }
    });
    return JsonResponse(200, answer.dump());
}

Response WriteSaveSet(Context& context, const Request& request) {
    const Caller caller = Authenticate(context, request);
    const KeyedRequest keyed = KeyOf(request, caller.playerId);
    const auto body = ParseObject(request.body);
    const Fields fields(body, {"base_set_revision", "played_time_ms", "conflict_policy", "snapshots"});
    const std::int64_t baseRevision = fields.Whole("base_set_revision", 0, kMaxRevision);
    const std::int64_t playedMs = fields.Whole("played_time_ms", 0, kMaxPlayedTimeMs);
    const Policy policy = ReadPolicy(fields);
    const nlohmann::json& list = fields.Array("snapshots");
    if (list.empty() || static_cast<std::int64_t>(list.size()) > kMaxSaves)
        throw BadValue("'snapshots' must hold 1 to 16 saved games");
    struct Snapshot {
        std::string name;
        std::string description;
        Bytes data;
    };
    std::vector<Snapshot> snapshots;
    std::set<std::string> names;
    for (const nlohmann::json& item : list) {
        if (!item.is_object()) throw BadValue("each snapshot must be an object");
        const Fields member(item, {"name", "description", "data"});
        Snapshot snapshot{member.Text("name", 100), member.Text("description", kMaxDescriptionBytes),
                          ReadData(member)};
        CheckName(snapshot.name);
        // Twice the same name would upsert one row twice, the later data replacing the earlier and
        // the revision rising by two.
        if (!names.insert(snapshot.name).second) throw BadValue("a snapshot name appears twice");
        snapshots.push_back(std::move(snapshot));
    }
    Limit(context, limits::kSaveSetPuts, caller.playerId, request.nowMs);

    Response response;
    context.storage.Write([&](Sql& sql) {
        if (auto kept = KeptAnswer(sql, keyed, request.nowMs)) {
            response = std::move(*kept);
            return;
        }
        const auto account = sql.Query(
            "SELECT set_revision, set_played_time_ms FROM accounts WHERE player_id = $1", {caller.playerId});
        // Without the row there is no set revision to compare with, so the write stops here,
        // unlike ReadSaveSet, which answers with zeros.
        if (account.empty()) throw Problem(401, "auth.invalid_token", "the account is gone");
        std::int64_t setRevision = IntAt(account[0], 0);
        std::int64_t setPlayedMs = IntAt(account[0], 1);
        const bool conflict = baseRevision != setRevision;
        bool written = false;
        try {
            written = ProposedWins(conflict, policy, setPlayedMs, playedMs);
        } catch (Problem& problem) {
            problem.extra["set_revision"] = setRevision;
            problem.extra["played_time_ms"] = setPlayedMs;
            throw;
        }
        if (written) {
            CheckRoomFor(sql, caller.playerId, names);
            // Stored saves that the list does not name stay as they are. Each one written gets the
            // played time of the whole set, since snapshots carry none of their own.
            for (const Snapshot& snapshot : snapshots)
                sql.Execute(kUpsertSave, {caller.playerId, snapshot.name, playedMs, snapshot.description,
                                          request.nowMs, Blob{snapshot.data}});
            // Sets the played time outright, so it may fall: 5000 written over 9000 leaves 5000,
            // where WriteSave would keep 9000.
            sql.Execute(
                "UPDATE accounts SET set_revision = set_revision + 1, set_played_time_ms = $1 WHERE "
                "player_id = $2",
                {playedMs, caller.playerId});
            // Repeats in memory what the UPDATE did, so the answer needs no second query; the two
            // must change together.
            ++setRevision;
            setPlayedMs = playedMs;
        }
        const nlohmann::json answer{{"kept", written ? "proposed" : "held"},
                                    {"conflict", conflict},
                                    {"set_revision", setRevision},
                                    {"played_time_ms", setPlayedMs}};
        response = JsonResponse(200, answer.dump());
        KeepAnswer(sql, keyed, response, request.nowMs);
    });
    return response;
}

}  // namespace server
