/*
 * Converts a leaderboard between its JSON text and rows. Parsing checks the header fields first,
 * then each entry, and stops at the first problem by throwing through Damaged, so a caller gets
 * either the complete list or an exception.
 */
#include "platform/services/leaderboard_file.h"

#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>

#include "platform/services/player_name.h"
#include "platform/services/service_files.h"

namespace services {
namespace {

// Written and compared as a whole, so changing it makes existing files unreadable.
constexpr const char* kFormat = "zibbet-games-service leaderboard 1";

[[noreturn]] void Damaged(const std::string& why) {
    throw std::runtime_error("damaged leaderboard file: " + why);
}

std::string Text(const nlohmann::json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end() || !found->is_string()) Damaged(std::string("no text '") + key + "'");
    return found->get<std::string>();
}

}  // namespace

std::vector<LeaderboardRow> ParseLeaderboard(const std::string& text, const std::string& leaderboardId) {
    nlohmann::json root;
    try {
        root = ParseBoundedJson(text, 3);
    } catch (const std::runtime_error& e) {
        // Rethrown so that parser errors carry the same prefix as the other damage reports.
        Damaged(e.what());
    }
    if (!root.is_object()) Damaged("not an object");
    if (Text(root, "format") != kFormat) Damaged("unknown format");
    if (Text(root, "leaderboard") != leaderboardId) Damaged("it belongs to another leaderboard");
    const auto entries = root.find("entries");
    if (entries == root.end() || !entries->is_array()) Damaged("no entries");
    if (entries->size() > kMaxLeaderboardEntries) Damaged("too many entries");

    std::vector<LeaderboardRow> rows;
    std::set<std::string> ids;
    for (const nlohmann::json& entry : *entries) {
        if (!entry.is_object()) Damaged("an entry is not an object");
        LeaderboardRow row{Text(entry, "playerId"), SanitizedPlayerName(Text(entry, "playerName")), 0};
        // A name is cleaned on reading, but an id must already be clean: silently altering it
        // could merge two players or detach one from their score.
        if (row.playerId.empty() || row.playerId != SanitizedPlayerName(row.playerId))
            Damaged("bad player id");
        const auto score = entry.find("score");
        // The type test comes first because get would throw a different exception on text. An
        // unsigned number too large for int64 turns negative in the conversion and is refused too.
        if (score == entry.end() || !score->is_number_integer() || score->get<std::int64_t>() < 0)
            Damaged("a score is not a whole number from 0");
        row.score = score->get<std::int64_t>();
        // insert reports false in second when the id is already in the set.
        if (!ids.insert(row.playerId).second) Damaged("a player is listed twice");
        rows.push_back(std::move(row));
    }
    return rows;
}

// Rows are written in the order given and without checks, so ids must already be unique and clean
// for the text to parse again.
std::string LeaderboardText(const std::string& leaderboardId, const std::vector<LeaderboardRow>& rows) {
    nlohmann::json entries = nlohmann::json::array();
    for (const LeaderboardRow& row : rows)
        entries.push_back({{"playerId", row.playerId}, {"playerName", row.playerName}, {"score", row.score}});
    const nlohmann::json root = {{"format", kFormat}, {"leaderboard", leaderboardId}, {"entries", entries}};
    return root.dump(1) + "\n";
}

}  // namespace services
