// What the game asks of a games service: sign-in, a leaderboard and saved games. Every answer
// arrives later, on the main thread, at the start of a frame after the call.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace services {

// The top-wave leaderboard's identifier, a setting of the build.
std::string BuildLeaderboardId();

enum class Status { Success, AuthenticationError, BadInputError, InternalError, TimeoutError };
std::string StatusName(Status status);

struct Outcome {
    Status status = Status::Success;
    std::string message;  // why it failed; empty on success
    bool Ok() const { return status == Status::Success; }
};

struct LocalPlayer {
    std::string userName;  // empty until signed in
    std::string id;
    bool authenticated = false;
};

struct ScoreEntry {
    int rank = 0;  // 1 for the best score
    std::string userId;
    std::string userName;
    std::int64_t value = 0;
    std::string formattedValue;
};

enum class DataSource { ReadCacheOrNetwork, ReadNetworkOnly };
enum class ConflictStrategy { UseLongestPlaytime, UseMostRecentlySaved };

struct SavedGameMetadata {
    std::string name;
    std::string description;
    std::int64_t playedTimeMillis = 0;
    std::int64_t revision = 0;  // 0: never committed
    std::uint64_t handle = 0;   // which open this came from; 0: not open
};

struct SavedGameUpdate {
    std::int64_t playedTimeMillis = 0;
    std::string description;
};

// A whole set of saved games, committed and read as one: a read never mixes two commits.
struct SavedGameSnapshot {
    std::string name;
    std::string description;
    std::vector<std::uint8_t> data;
};

struct SavedGameSet {
    std::int64_t revision = 0;  // 0: no set committed yet
    std::int64_t playedTimeMillis = 0;
    std::vector<SavedGameSnapshot> snapshots;
};

struct SavedGameSetUpdate {
    std::int64_t baseRevision = 0;  // the set's revision when it was read
    std::int64_t playedTimeMillis = 0;
    ConflictStrategy strategy = ConflictStrategy::UseLongestPlaytime;
    std::vector<SavedGameSnapshot> snapshots;
};

// What a set commit left held; on a conflict the strategy may keep the held set.
struct SavedGameSetCommitted {
    std::int64_t revision = 0;
    std::int64_t playedTimeMillis = 0;
    bool keptProposed = true;
};

// linking a second device to this player
enum class LinkRefusal { None, NoServer, CodeWrong, CodeUsed, CodeExpired, TooManyTries, DeviceHasProgress };
struct LinkCode {
    std::string code;  // "XXXX-XXXX"
    int secondsLeft = 0;
    LinkRefusal refusal = LinkRefusal::None;  // NoServer when the service cannot link at all
};
struct LinkAnswer {
    LinkRefusal refusal = LinkRefusal::None;
    // With DeviceHasProgress: what this device has on the account it would leave.
    std::int64_t bestScore = 0;
    std::int64_t playedTimeMillis = 0;
    int saves = 0;
};

class GamesService {
  public:
    virtual ~GamesService() = default;

    // activation and sign-in
    virtual Outcome Activate() = 0;
    virtual void Authenticate(std::function<void(Outcome)> done) = 0;
    virtual LocalPlayer GetLocalPlayer() const = 0;
    virtual void SignOut() = 0;

    // leaderboards
    virtual void LoadScores(const std::string& leaderboardId,
                            std::function<void(Outcome, std::vector<ScoreEntry>)> done) = 0;
    virtual void ReportScore(std::int64_t score, const std::string& leaderboardId,
                             std::function<void(Outcome)> done) = 0;
    // Opens the screen registered with SetLeaderboardScreen over the game, with the entries of the
    // default leaderboard, or with the reason they could not be loaded.
    virtual void ShowLeaderboardUI() = 0;
    using LeaderboardScreen = std::function<void(
        const Outcome& outcome, const std::vector<ScoreEntry>& entries, const LocalPlayer& me)>;
    virtual void SetLeaderboardScreen(LeaderboardScreen screen) = 0;

    // Linking: a code that lets another device join this player, and this device joining the player
    // of a code. `replace` lets this device leave progress it has on another account; without it
    // such a link is refused with DeviceHasProgress. A link that succeeds signs this device in anew.
    virtual void CreateLinkCode(std::function<void(Outcome, LinkCode)> done) = 0;
    virtual void LinkDevice(const std::string& code, bool replace,
                            std::function<void(Outcome, LinkAnswer)> done) = 0;

    // saved games
    virtual void OpenWithAutomaticConflictResolution(
        const std::string& name, DataSource source, ConflictStrategy strategy,
        std::function<void(Outcome, SavedGameMetadata)> done) = 0;
    virtual void CommitUpdate(const SavedGameMetadata& opened, const SavedGameUpdate& update,
                              std::vector<std::uint8_t> data,
                              std::function<void(Outcome, SavedGameMetadata)> done) = 0;
    virtual void ReadBinaryData(const SavedGameMetadata& opened,
                                std::function<void(Outcome, std::vector<std::uint8_t>)> done) = 0;

    // saved-game sets: when another commit landed since `baseRevision`, the strategy decides for
    // the set as a whole
    virtual void ReadSavedGameSet(DataSource source, std::function<void(Outcome, SavedGameSet)> done) = 0;
    virtual void CommitSavedGameSet(SavedGameSetUpdate update,
                                    std::function<void(Outcome, SavedGameSetCommitted)> done) = 0;
};

}  // namespace services
