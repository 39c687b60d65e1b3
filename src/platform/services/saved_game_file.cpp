/*
 * Turns saved games, and sets of them, into JSON text and back, with their data as base64.
 * SavedGameText writes what ParseSavedGame reads, and SavedGameSetText writes what
 * ParseSavedGameSet reads, so a field renamed on one side must be renamed on the other. The
 * parsers check the type of a field before using it and throw at the first that fails, so a caller
 * never gets a half-filled result.
 */
#include "platform/services/saved_game_file.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/services/base64.h"
#include "platform/services/service_files.h"

namespace services {
namespace {

// Both format names are compared whole on reading, so changing one makes the files written before
// unreadable.
constexpr const char* kFormat = "zibbet-games-service saved-game 1";
constexpr const char* kSetFormat = "zibbet-games-service saved-game-set 1";

// `is` is the type test the member must pass, such as &nlohmann::json::is_string. The result
// refers into `object`, which must outlive it.
const nlohmann::json& Member(const nlohmann::json& object, const char* key,
                             bool (nlohmann::json::*is)() const, const std::string& what) {
    const auto found = object.find(key);
    if (found == object.end() || !((*found).*is)())
        throw std::runtime_error("damaged saved game set: " + what + " has no usable '" + key + "'");
    return *found;
}

[[noreturn]] void Damaged(const std::string& name, const std::string& why) {
    throw std::runtime_error("damaged saved game '" + name + "': " + why);
}

}  // namespace

SavedGameRecord ParseSavedGame(const std::string& text, const std::string& name) {
    nlohmann::json root;
    try {
        // One level is enough for the flat object SavedGameText writes. The failure is caught only
        // to add the saved game's name to it.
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
        // An unsigned number above the signed 64-bit range, such as 9223372036854775808, turns
        // negative in the conversion and is refused here as well.
        if (found == root.end() || !found->is_number_integer() || found->get<std::int64_t>() < 0)
            Damaged(name, std::string("'") + key + "' is not a whole number from 0");
        return found->get<std::int64_t>();
    };
    if (text_of("format") != kFormat) Damaged(name, "unknown format");
    SavedGameRecord record;
    record.name = text_of("name");
    // The name inside must be the one asked for, so a file copied or renamed into another saved
    // game's place is not taken for it.
    if (record.name != name) Damaged(name, "it holds another saved game");
    record.description = text_of("description");
    if (record.description.size() > kMaxDescriptionBytes) Damaged(name, "description too long");
    record.playedTimeMillis = count_of("playedTimeMillis");
    record.revision = count_of("revision");
    auto data = DecodeBase64(text_of("data"));
    if (!data) Damaged(name, "data is not base64");
    // The limit counts decoded bytes: 3 MiB of data take 4 MiB as base64 in the file.
    if (data->size() > kMaxSavedGameDataBytes) Damaged(name, "data too long");
    record.data = std::move(*data);
    return record;
}

std::string SavedGameText(const SavedGameRecord& record) {
    const nlohmann::json root = {{"format", kFormat},
                                 {"name", record.name},
                                 {"description", record.description},
                                 {"playedTimeMillis", record.playedTimeMillis},
                                 {"revision", record.revision},
                                 {"data", EncodeBase64(record.data)}};
    // dump throws when a text is not valid UTF-8, so the name and description must be.
    return root.dump(1) + "\n";
}

}  // namespace services

namespace services {

SavedGameSet ParseSavedGameSet(const std::string& text) {
    // Three levels: the set, its array of snapshots and the snapshot objects.
    const nlohmann::json root = ParseBoundedJson(text, 3);
    if (!root.is_object()) throw std::runtime_error("damaged saved game set: not an object");
    const auto count = [&](const char* key) {
        const nlohmann::json& value = Member(root, key, &nlohmann::json::is_number_integer, "the set");
        if (value.get<std::int64_t>() < 0)
            throw std::runtime_error(std::string("damaged saved game set: negative '") + key + "'");
        return value.get<std::int64_t>();
    };
    if (Member(root, "format", &nlohmann::json::is_string, "the set").get<std::string>() != kSetFormat)
        throw std::runtime_error("damaged saved game set: unknown format");
    SavedGameSet set;
    set.revision = count("revision");
    set.playedTimeMillis = count("playedTimeMillis");
    for (const nlohmann::json& entry : Member(root, "snapshots", &nlohmann::json::is_array, "the set")) {
        if (!entry.is_object())
            throw std::runtime_error("damaged saved game set: a snapshot is not an object");
        SavedGameSnapshot snapshot;
        snapshot.name = Member(entry, "name", &nlohmann::json::is_string, "a snapshot").get<std::string>();
        // The name is known by now, so failures from here on tell which snapshot is damaged.
        snapshot.description =
            Member(entry, "description", &nlohmann::json::is_string, snapshot.name).get<std::string>();
        auto data =
            DecodeBase64(Member(entry, "data", &nlohmann::json::is_string, snapshot.name).get<std::string>());
        if (!data)
            throw std::runtime_error("damaged saved game set: data of " + snapshot.name + " is not base64");
        snapshot.data = std::move(*data);
        // Snapshots keep the order of the file, and an empty array gives a set without any.
        set.snapshots.push_back(std::move(snapshot));
    }
    return set;
}

std::string SavedGameSetText(const SavedGameSet& set) {
    nlohmann::json snapshots = nlohmann::json::array();
    for (const SavedGameSnapshot& snapshot : set.snapshots)
        snapshots.push_back({{"name", snapshot.name},
                             {"description", snapshot.description},
                             {"data", EncodeBase64(snapshot.data)}});
    const nlohmann::json root = {{"format", kSetFormat},
                                 {"revision", set.revision},
                                 {"playedTimeMillis", set.playedTimeMillis},
                                 {"snapshots", std::move(snapshots)}};
    return root.dump(1) + "\n";
}

}  // namespace services
