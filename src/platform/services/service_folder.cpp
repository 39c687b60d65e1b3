/*
 * Keeps leaderboards, saved games and saved-game sets as JSON files below one folder. A writer
 * checks its input, calls Prepare, takes the FolderLock, reads what is held, decides against that
 * and replaces the whole file before the lock goes. Leaderboard, SavedGame and ReadSet take no
 * lock, because the writers call them while holding it. Saved games and sets carry a revision that
 * goes up by one with each write, and a commit conflicts when its base revision is not the held
 * one.
 */
#include "platform/services/service_folder.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <stdexcept>
#include <system_error>

#include "platform/files/atomic_file.h"
#include "platform/services/service_files.h"

namespace services {
namespace {

constexpr int kLockWaitMillis = 5000;
// The service's files are readable by others, as they always were.
constexpr atomic_file::ReplaceOptions kFileOptions{.flushToDisk = true, .mode = 0644};
// A link planted in the shared folder must not lead a read elsewhere.
constexpr auto kLinks = atomic_file::Links::Refuse;
constexpr std::size_t kMaxControlBytes = std::size_t{64} * 1024;

void RequireSafeName(const std::string& name) {
    if (!IsSafeEntryName(name)) throw std::runtime_error("not a usable name: '" + name + "'");
}

}  // namespace

bool IsSafeEntryName(const std::string& name) {
    // Names become parts of paths. The first-character rule stops "../x" and the missing slash
    // below stops "a/b", so a name cannot leave its folder. The empty test comes first because
    // front() needs a character.
    if (name.empty() || name.size() > 100 || name.front() == '.') return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
               c == '_' || c == '-';
    });
}

void CheckSavedGameSet(const std::vector<SavedGameSnapshot>& snapshots, std::int64_t playedTimeMillis) {
    if (playedTimeMillis < 0) throw std::invalid_argument("played time cannot be negative");
    if (snapshots.size() > kMaxSetSnapshots)
        throw std::invalid_argument("a set holds at most " + std::to_string(kMaxSetSnapshots) +
                                    " saved games");
    std::set<std::string> names;
    std::size_t bytes = 0;
    for (const SavedGameSnapshot& snapshot : snapshots) {
        if (!IsSafeEntryName(snapshot.name))
            throw std::invalid_argument("not a usable saved game name: '" + snapshot.name + "'");
        // insert reports false in second when the name is already there.
        if (!names.insert(snapshot.name).second)
            throw std::invalid_argument("saved game '" + snapshot.name + "' twice in one set");
        if (snapshot.description.size() > kMaxDescriptionBytes)
            throw std::invalid_argument("description too long");
        bytes += snapshot.data.size();
    }
    if (bytes > kMaxSetDataBytes) throw std::invalid_argument("saved game set data too long");
}

void ServiceFolder::Prepare() const {
    for (const std::string& folder : {path_, path_ + "/leaderboards", path_ + "/saved-games"}) {
        std::error_code error;
        // A folder that already exists is no error, so each writer can call Prepare every time.
        std::filesystem::create_directories(folder, error);
        if (error || !std::filesystem::is_directory(folder, error))
            throw std::runtime_error("cannot create the games service folder " + folder);
    }
    RequireUnlinkedFolders();
}

// Files below a linked folder would be read and replaced wherever the link points.
void ServiceFolder::RequireUnlinkedFolders() const {
    for (const std::string& folder : {path_ + "/leaderboards", path_ + "/saved-games"}) {
        std::error_code error;
        // symlink_status looks at the entry itself, not its target. A folder that does not exist
        // yet passes, so reads work before the first Prepare.
        if (std::filesystem::is_symlink(std::filesystem::symlink_status(folder, error)))
            throw std::runtime_error("the games service folder " + folder +
                                     " is a symbolic link, which the service does not follow");
    }
}

std::string ServiceFolder::ControlText() const {
    return atomic_file::ReadText(path_ + "/control", kMaxControlBytes, kLinks).value_or("");
}

std::string ServiceFolder::LeaderboardPath(const std::string& id) const {
    RequireSafeName(id);
    RequireUnlinkedFolders();
    return path_ + "/leaderboards/" + id + ".json";
}

std::string ServiceFolder::SavedGamePath(const std::string& name) const {
    RequireSafeName(name);
    RequireUnlinkedFolders();
    return path_ + "/saved-games/" + name + ".json";
}

std::vector<LeaderboardRow> ServiceFolder::Leaderboard(const std::string& id) const {
    const auto text = atomic_file::ReadText(LeaderboardPath(id), kMaxLeaderboardBytes, kLinks);
    // No file reads as an empty board, which lets the first Report create it.
    return text ? ParseLeaderboard(*text, id) : std::vector<LeaderboardRow>{};
}

std::int64_t ServiceFolder::Report(const std::string& id, const std::string& playerId,
                                   const std::string& playerName, std::int64_t score) const {
    if (score < 0) throw std::runtime_error("a score cannot be negative");
    Prepare();
    // Prepare comes first because the lock file lives in the folder it creates. The rows must be
    // read after locking: otherwise two processes could start from the same rows, and the later
    // write would drop the earlier score.
    const FolderLock lock(path_, kLockWaitMillis);
    std::vector<LeaderboardRow> rows = Leaderboard(id);
    auto mine =
        std::find_if(rows.begin(), rows.end(), [&](const auto& row) { return row.playerId == playerId; });
    if (mine == rows.end()) {
        // A full board refuses new players only; one already listed can still improve.
        if (rows.size() >= kMaxLeaderboardEntries) throw std::runtime_error("the leaderboard is full");
        rows.push_back({playerId, playerName, score});
        // push_back may move the rows and leave the old iterator invalid, so it is taken again.
        mine = rows.end() - 1;
    } else if (mine->score >= score) {
        // Nothing is written for an equal or lower score, so a changed player name is not stored
        // either. With 500 held, a report of 400 returns 500.
        return mine->score;
    }
    mine->playerName = playerName;
    mine->score = score;
    const std::int64_t held = mine->score;
    atomic_file::Replace(LeaderboardPath(id), LeaderboardText(id, rows), kFileOptions);
    return held;
}

std::optional<SavedGameRecord> ServiceFolder::SavedGame(const std::string& name) const {
    const auto text = atomic_file::ReadText(SavedGamePath(name), kMaxSavedGameFileBytes, kLinks);
    if (!text) return std::nullopt;
    return ParseSavedGame(*text, name);
}

SavedGameRecord ServiceFolder::Commit(SavedGameRecord proposed, std::int64_t openedRevision,
                                      ConflictStrategy strategy) const {
    if (proposed.data.size() > kMaxSavedGameDataBytes)
        throw std::runtime_error("saved game data over " + std::to_string(kMaxSavedGameDataBytes) + " bytes");
    if (proposed.description.size() > kMaxDescriptionBytes) throw std::runtime_error("description too long");
    if (proposed.playedTimeMillis < 0) throw std::runtime_error("played time cannot be negative");
    Prepare();
    const FolderLock lock(path_, kLockWaitMillis);
    const std::optional<SavedGameRecord> held = SavedGame(proposed.name);
    const std::int64_t heldRevision = held ? held->revision : 0;
    // A missing file counts as revision 0, so a new game opened at 0 has no conflict. Opened at 3
    // with 4 now held is one.
    const bool conflict = heldRevision != openedRevision;
    // The held version stays only if it was played strictly longer; on a tie, or with another
    // strategy, the proposal replaces it.
    if (conflict && strategy == ConflictStrategy::UseLongestPlaytime && held &&
        held->playedTimeMillis > proposed.playedTimeMillis)
        return *held;
    // Counted from the held revision, not the opened one: opened at 3 with 5 held writes 6, so no
    // number is used twice.
    proposed.revision = heldRevision + 1;
    atomic_file::Replace(SavedGamePath(proposed.name), SavedGameText(proposed), kFileOptions);
    return proposed;
}

}  // namespace services

namespace services {

SavedGameSet ServiceFolder::SavedGamesOneByOne() const {
    RequireUnlinkedFolders();
    SavedGameSet set;
    std::error_code error;
    std::filesystem::directory_iterator entries(path_ + "/saved-games", error);
    // A folder that cannot be listed, such as one not created yet, reads as an empty set.
    if (error) return set;
    for (const auto& entry : entries) {
        const std::string file = entry.path().filename().string();
        // The length test keeps size() - 5 from wrapping below zero and drops a bare ".json".
        // "slot1.json" gives "slot1".
        if (file.size() <= 5 || file.compare(file.size() - 5, 5, ".json") != 0) continue;
        const std::string name = file.substr(0, file.size() - 5);
        // SavedGamePath would throw for such a name and fail the whole read, so stray files are
        // passed over here.
        if (!IsSafeEntryName(name)) continue;
        if (set.snapshots.size() == kMaxSetSnapshots)
            throw std::runtime_error("more than " + std::to_string(kMaxSetSnapshots) + " saved games in " +
                                     path_);
        const std::optional<SavedGameRecord> record = SavedGame(name);
        // The file can vanish between the listing and this read, as readers hold no lock.
        if (!record) continue;
        // A set has one played time, so the longest stands for all: 100, 900 and 400 give 900.
        set.playedTimeMillis = std::max(set.playedTimeMillis, record->playedTimeMillis);
        set.snapshots.push_back({record->name, record->description, record->data});
    }
    // Directory order is unspecified; sorting gives the same files the same set each time.
    std::sort(set.snapshots.begin(), set.snapshots.end(),
              [](const auto& a, const auto& b) { return a.name < b.name; });
    return set;
}

SavedGameSet ServiceFolder::ReadSet() const {
    const auto text = atomic_file::ReadText(path_ + "/saved-set.json", kMaxSetFileBytes, kLinks);
    // Once a set file exists it alone is read, so later single commits do not show up in the set.
    if (!text) return SavedGamesOneByOne();
    SavedGameSet set = ParseSavedGameSet(*text);
    try {
        CheckSavedGameSet(set.snapshots, set.playedTimeMillis);
    } catch (const std::invalid_argument& e) {
        throw std::runtime_error(std::string("damaged saved game set: ") + e.what());
    }
    return set;
}

SavedGameSetCommitted ServiceFolder::CommitSet(SavedGameSetUpdate update) const {
    CheckSavedGameSet(update.snapshots, update.playedTimeMillis);
    Prepare();
    const FolderLock lock(path_, kLockWaitMillis);
    // Before the first set commit this is the one-by-one set at revision 0, so a base of 0 has no
    // conflict and writes revision 1.
    const SavedGameSet held = ReadSet();
    const bool conflict = held.revision != update.baseRevision;
    // The false tells the caller its set was not stored; the held revision comes back with it.
    if (conflict && update.strategy == ConflictStrategy::UseLongestPlaytime &&
        held.playedTimeMillis > update.playedTimeMillis)
        return {held.revision, held.playedTimeMillis, false};
    const SavedGameSet proposed{held.revision + 1, update.playedTimeMillis, std::move(update.snapshots)};
    atomic_file::Replace(path_ + "/saved-set.json", SavedGameSetText(proposed), kFileOptions);
    return {proposed.revision, proposed.playedTimeMillis, true};
}

}  // namespace services
