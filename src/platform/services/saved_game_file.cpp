/*
 * Converts a saved game between its record and a flat JSON text. ParseSavedGame accepts a text
 * only if the format, name, types and sizes all fit, and reports refusals through Damaged with the
 * name of the game. SavedGameText writes the same six keys, with the binary data as base64.
 */
#include "platform/services/saved_game_file.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/services/base64.h"
#include "platform/services/service_files.h"

namespace services {
namespace {

// Compared for exact equality, so changing it makes existing files unreadable.
constexpr const char* kFormat = "zibbet-games-service saved-game 1";

[[noreturn]] void Damaged(const std::string& name, const std::string& why) {
    throw std::runtime_error("damaged saved game '" + name + "': " + why);
}

}  // namespace

SavedGameRecord ParseSavedGame(const std::string& text, const std::string& name) {
    nlohmann::json root;
    try {
        // Depth 1 is the level of the root's own members, so members of a nested object are
        // refused during parsing.
        root = ParseBoundedJson(text, 1);
    } catch (const std::runtime_error& e) {
        Damaged(name, e.what());
    }
    if (!root.is_object()) Damaged(name, "not an object");
    const auto text_of = [&](const char* key) {
        const auto found = root.find(key);
        if (found == root.end() || !found->is_string()) Damaged(name, std::string("no text '") + key + "'");
        return found->get<std::string>();
    };
    const auto count_of = [&](const char* key) {
        const auto found = root.find(key);
        // An unsigned number from 2^63 up turns negative in this conversion and is refused too;
        // 1.0 fails because it is not an integer.
        if (found == root.end() || !found->is_number_integer() || found->get<std::int64_t>() < 0)
            Damaged(name, std::string("'") + key + "' is not a whole number from 0");
        return found->get<std::int64_t>();
    };
    if (text_of("format") != kFormat) Damaged(name, "unknown format");
    SavedGameRecord record;
    record.name = text_of("name");
    // Catches a file that was copied or renamed to another game's place.
    if (record.name != name) Damaged(name, "it holds another saved game");
    record.description = text_of("description");
    if (record.description.size() > kMaxDescriptionBytes) Damaged(name, "description too long");
    record.playedTimeMillis = count_of("playedTimeMillis");
    record.revision = count_of("revision");
    auto data = DecodeBase64(text_of("data"));
    if (!data) Damaged(name, "data is not base64");
    if (data->size() > kMaxSavedGameDataBytes) Damaged(name, "data too long");
    record.data = std::move(*data);
    return record;
}

// The size limits are not applied here: a record over them is written but then refused by
// ParseSavedGame. Text that is not valid UTF-8 makes dump throw.
std::string SavedGameText(const SavedGameRecord& record) {
    const nlohmann::json root = {{"format", kFormat},
                                 {"name", record.name},
                                 {"description", record.description},
                                 {"playedTimeMillis", record.playedTimeMillis},
                                 {"revision", record.revision},
                                 {"data", EncodeBase64(record.data)}};
    return root.dump(1) + "\n";
}

}  // namespace services
