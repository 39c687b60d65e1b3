// The local games service's data: one file per leaderboard and per saved game in its folder,
// shared safely by every game process that uses the folder.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/games_service.h"
#include "platform/services/leaderboard_file.h"
#include "platform/services/saved_game_file.h"

namespace services {

// Whether `name` can name a leaderboard or saved game file: 1 to 100 of A-Z a-z 0-9 . _ -, not
// starting with a dot.
bool IsSafeEntryName(const std::string& name);

// Throws std::invalid_argument for a set that breaks a limit or names a saved game twice.
void CheckSavedGameSet(const std::vector<SavedGameSnapshot>& snapshots, std::int64_t playedTimeMillis);

// Every operation throws std::runtime_error with a reason a player can read; damaged files are
// never overwritten.
class ServiceFolder {
  public:
    explicit ServiceFolder(std::string path) : path_(std::move(path)) {}
    const std::string& Path() const { return path_; }

    void Prepare() const;
    // The test controls' text; empty when there is no control file.
    std::string ControlText() const;

    // leaderboards
    std::vector<LeaderboardRow> Leaderboard(const std::string& id) const;
    // Keeps the better of the held and the reported score; returns the one now held.
    std::int64_t Report(const std::string& id, const std::string& playerId, const std::string& playerName,
                        std::int64_t score) const;

    // saved games
    std::optional<SavedGameRecord> SavedGame(const std::string& name) const;
    // Writes `proposed` as the next revision. When another commit landed since `openedRevision`,
    // the strategy picks which of the two versions stays; returns the one that did.
    SavedGameRecord Commit(SavedGameRecord proposed, std::int64_t openedRevision,
                           ConflictStrategy strategy) const;

    // saved-game sets: one file, replaced whole, so a read sees one commit. Saved games written one
    // by one before any set was committed read as a set of revision 0.
    SavedGameSet ReadSet() const;
    SavedGameSetCommitted CommitSet(SavedGameSetUpdate update) const;

  private:
    std::string LeaderboardPath(const std::string& id) const;
    std::string SavedGamePath(const std::string& name) const;
    SavedGameSet SavedGamesOneByOne() const;
    void RequireUnlinkedFolders() const;

    std::string path_;
};

}  // namespace services
