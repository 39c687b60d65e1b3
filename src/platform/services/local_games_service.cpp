/*
 * Answers leaderboard and saved game calls from the files of one folder. A call copies what it
 * needs into a closure and passes it to Call, which runs it on the worker under the test rules;
 * the answer comes back through calls_, updates player_ or opened_ where needed, and invokes the
 * caller's callback. Activate instead does its work at once. It must succeed before Authenticate
 * can, sign-in must precede the score and saved game calls, and a single game must be opened
 * before it is read or committed.
 */
#include "platform/services/local_games_service.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace services {
namespace {

// Submitted as a job of its own, so that even this fixed refusal reaches the caller through calls_
// like other answers.
WorkResult NoServerToLink() {
    WorkResult result;
    result.outcome = {Status::BadInputError, "linking devices needs a games server (--games-service URL)"};
    return result;
}

// A failure that is the caller's fault rather than the folder's.
struct BadInput : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Reads the control file anew for each call, so an edit to it takes effect from the next call on.
// Rules added in code come before those of the file.
std::vector<ControlRule> AllRules(const std::vector<ControlRule>& api, const ServiceFolder& folder) {
    std::vector<ControlRule> rules = api;
    const std::vector<ControlRule> fromFile = ParseControlText(folder.ControlText());
    rules.insert(rules.end(), fromFile.begin(), fromFile.end());
    return rules;
}

// Takes the rows by value because it sorts them in place. The sort is stable, so equal scores keep
// their file order, yet they get different ranks: scores 50, 70, 50 become 70 at rank 1, the first
// 50 at rank 2 and the second at rank 3.
std::vector<ScoreEntry> Ranked(std::vector<LeaderboardRow> rows) {
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto& a, const auto& b) { return a.score > b.score; });
    std::vector<ScoreEntry> entries;
    for (const LeaderboardRow& row : rows) {
        const int rank = static_cast<int>(entries.size()) + 1;
        entries.push_back({rank, row.playerId, row.playerName, row.score, std::to_string(row.score)});
    }
    return entries;
}

}  // namespace

// The later members read options_, not the parameter, which has been moved from by then. This
// relies on options_ being declared before folder_ and calls_.
LocalGamesService::LocalGamesService(LocalGamesServiceOptions options)
    : options_(std::move(options)), folder_(options_.folder), calls_(options_.answers, options_.frame) {}

template <class R>
void LocalGamesService::Call(ServiceCall call, std::function<R()> work,
                             std::function<void(Outcome, R)> answer, const Outcome& refusal) {
    // Counted per kind of call when it is submitted, from 1 upwards. Refused calls count too, so a
    // rule aimed at the third call of a kind must include them.
    const int ordinal = ++ordinals_[call];
    // The job holds copies of the rules and the folder and never touches the service itself, so a
    // rule added later affects only later calls.
    auto job = [call, ordinal, refusal, work = std::move(work), rules = rules_, folder = folder_]() {
        WorkResult result;
        try {
            // Judged before the refusal is looked at, so a failure asked for by a rule wins over
            // it. The delay is stored before the work runs and therefore holds for refused and
            // throwing calls as well.
            const Verdict verdict = Judge(AllRules(rules, folder), call, ordinal);
            result.delayFrames = verdict.delayFrames;
            result.never = verdict.never;
            if (verdict.fail)
                result.outcome = {Status::InternalError, "the games service was told to fail this call"};
            else if (!refusal.Ok())
                result.outcome = refusal;
            else
                result.value = work();
        } catch (const BadInput& e) {
            // Must stay ahead of the std::exception handler, which would also catch BadInput and
            // report the caller's mistake as an internal error.
            result.outcome = {Status::BadInputError, e.what()};
        } catch (const std::exception& e) {
            result.outcome = {Status::InternalError, e.what()};
        } catch (...) {
            result.outcome = {Status::InternalError, "unknown failure"};
        }
        return result;
    };
    calls_.Submit(std::move(job), [answer = std::move(answer)](WorkResult result) {
        R value{};
        // The cast needs exactly the type that work returned, which holds because both use R.
        // After a failure there is nothing to unpack, and the caller gets a default R.
        if (result.outcome.Ok()) value = std::any_cast<R>(std::move(result.value));
        answer(std::move(result.outcome), std::move(value));
    });
}

// Evaluated when a call is made, so signing out afterwards does not refuse a call already
// submitted.
Outcome LocalGamesService::RefusalUnlessSignedIn() const {
    if (!player_.authenticated) return {Status::AuthenticationError, "not signed in to the games service"};
    return {};
}

// Runs on the calling thread and returns its outcome directly, so of the verdict only the failure
// counts; a delay has no effect here. The flag is set after Prepare has returned, so a first
// activation that throws leaves the service inactive.
Outcome LocalGamesService::Activate() {
    try {
        const int ordinal = ++ordinals_[ServiceCall::Activate];
        if (Judge(AllRules(rules_, folder_), ServiceCall::Activate, ordinal).fail)
            return {Status::InternalError, "the games service was told to fail this call"};
        folder_.Prepare();
        activated_ = true;
        return {};
    } catch (const std::exception& e) {
        return {Status::InternalError, e.what()};
    }
}

void LocalGamesService::Authenticate(std::function<void(Outcome)> done) {
    // One sign-in at a time: a caller during a running one gets its answer.
    signInWaiters_.push_back(std::move(done));
    // A list that was not empty means a sign-in is already running, and its answer will serve this
    // caller too.
    if (signInWaiters_.size() > 1) return;
    Outcome refusal;
    if (!activated_) refusal = {Status::InternalError, "the games service is not active"};
    Call<std::string>(
        ServiceCall::SignIn,
        [userName = options_.userName] {
            std::string name = SanitizedPlayerName(userName());
            if (name.empty()) throw std::runtime_error("no user name to sign in with");
            return name;
        },
        [this](const Outcome& outcome, const std::string& name) {
            // The name doubles as the player id, so processes signing in under the same name
            // report scores as one player.
            if (outcome.Ok()) player_ = {name, name, true};
            // The list is emptied before the callbacks run. A waiter that calls Authenticate again
            // thus starts a new sign-in instead of growing the list being walked.
            for (auto& waiter : std::exchange(signInWaiters_, {})) waiter(outcome);
        },
        refusal);
}

void LocalGamesService::LoadScores(const std::string& leaderboardId,
                                   std::function<void(Outcome, std::vector<ScoreEntry>)> done) {
    Call<std::vector<ScoreEntry>>(
        ServiceCall::LoadScores,
        [folder = folder_, leaderboardId] { return Ranked(folder.Leaderboard(leaderboardId)); },
        std::move(done), RefusalUnlessSignedIn());
}

void LocalGamesService::ReportScore(std::int64_t score, const std::string& leaderboardId,
                                    std::function<void(Outcome)> done) {
    // The player is copied at the time of the call, so the score goes to whoever was signed in
    // then. Zero is accepted; the number the folder returns is dropped.
    Call<std::int64_t>(
        ServiceCall::ReportScore,
        [folder = folder_, leaderboardId, score, me = player_] {
            if (score < 0) throw BadInput("a score cannot be negative");
            return folder.Report(leaderboardId, me.id, me.userName, score);
        },
        [done = std::move(done)](Outcome outcome, std::int64_t) { done(std::move(outcome)); },
        RefusalUnlessSignedIn());
}

void LocalGamesService::ShowLeaderboardUI() {
    // Has its own kind of call, so rules and counts for LoadScores do not touch it. The screen is
    // also told of failures, with an empty list.
    Call<std::vector<ScoreEntry>>(
        ServiceCall::LeaderboardScreen,
        [folder = folder_, id = options_.defaultLeaderboardId] { return Ranked(folder.Leaderboard(id)); },
        [this](const Outcome& outcome, const std::vector<ScoreEntry>& entries) {
            if (screen_) screen_(outcome, entries, player_);
        },
        RefusalUnlessSignedIn());
}

void LocalGamesService::CreateLinkCode(std::function<void(Outcome, LinkCode)> done) {
    // Goes past Call: control rules do not apply, and no sign-in is required.
    calls_.Submit(&NoServerToLink, [done = std::move(done)](WorkResult result) {
        done(std::move(result.outcome), {"", 0, LinkRefusal::NoServer});
    });
}

void LocalGamesService::LinkDevice(const std::string&, bool, std::function<void(Outcome, LinkAnswer)> done) {
    calls_.Submit(&NoServerToLink, [done = std::move(done)](WorkResult result) {
        done(std::move(result.outcome), {LinkRefusal::NoServer});
    });
}

void LocalGamesService::OpenWithAutomaticConflictResolution(
    const std::string& name, DataSource, ConflictStrategy strategy,
    std::function<void(Outcome, SavedGameMetadata)> done) {
    Outcome refusal = RefusalUnlessSignedIn();
    // Checked only once sign-in is established, so a signed-out caller hears about that first.
    if (refusal.Ok() && !IsSafeEntryName(name))
        refusal = {Status::BadInputError, "not a usable saved game name: '" + name + "'"};
    Call<SavedGameRecord>(
        ServiceCall::Open,
        [folder = folder_, name] {
            // Opening a name with no saved game succeeds with a blank record, which is how a new
            // game starts.
            SavedGameRecord blank;
            blank.name = name;
            return folder.SavedGame(name).value_or(std::move(blank));
        },
        [this, strategy, done = std::move(done)](Outcome outcome, SavedGameRecord record) {
            SavedGameMetadata metadata;
            if (outcome.Ok()) {
                // Keeps the data as it was at opening, for ReadBinaryData. Only the data is moved
                // out of the record, so its other fields are still good for the metadata below.
                const std::uint64_t handle =
                    opened_.Add(record.name, record.revision, strategy, std::move(record.data));
                metadata = {record.name, record.description, record.playedTimeMillis, record.revision,
                            handle};
            }
            done(std::move(outcome), std::move(metadata));
        },
        refusal);
}

void LocalGamesService::CommitUpdate(const SavedGameMetadata& opened, const SavedGameUpdate& update,
                                     std::vector<std::uint8_t> data,
                                     std::function<void(Outcome, SavedGameMetadata)> done) {
    Outcome refusal = RefusalUnlessSignedIn();
    const auto* open = opened_.Find(opened);
    if (refusal.Ok() && open == nullptr) refusal = opened_.NotOpen(opened);
    SavedGameRecord proposed{opened.name, update.description, update.playedTimeMillis, 0, std::move(data)};
    // Copied out now because the worker must not follow a pointer into opened_. The fallbacks only
    // let the closure be built; the refusal keeps it from running.
    const std::int64_t revision = open != nullptr ? open->revision : 0;
    const ConflictStrategy strategy = open != nullptr ? open->strategy : ConflictStrategy::UseLongestPlaytime;
    Call<SavedGameRecord>(
        ServiceCall::Commit,
        [folder = folder_, proposed = std::move(proposed), revision, strategy]() mutable {
            // The limits are inclusive: data of exactly kMaxSavedGameDataBytes passes, one byte
            // more is bad input.
            if (proposed.data.size() > kMaxSavedGameDataBytes) throw BadInput("saved game data too long");
            if (proposed.description.size() > kMaxDescriptionBytes) throw BadInput("description too long");
            if (proposed.playedTimeMillis < 0) throw BadInput("played time cannot be negative");
            return folder.Commit(std::move(proposed), revision, strategy);
        },
        [this, handle = opened.handle, done = std::move(done)](Outcome outcome, const SavedGameRecord& kept) {
            SavedGameMetadata metadata;
            if (outcome.Ok()) {
                // Only a successful commit closes the game; after a failure the same handle can be
                // tried again. The returned handle is 0, so a further commit needs a new opening.
                opened_.Close(kept.name, handle);
                metadata = {kept.name, kept.description, kept.playedTimeMillis, kept.revision, 0};
            }
            done(std::move(outcome), std::move(metadata));
        },
        refusal);
}

void LocalGamesService::ReadBinaryData(const SavedGameMetadata& opened,
                                       std::function<void(Outcome, std::vector<std::uint8_t>)> done) {
    Outcome refusal = RefusalUnlessSignedIn();
    const auto* open = opened_.Find(opened);
    if (refusal.Ok() && open == nullptr) refusal = opened_.NotOpen(opened);
    // Hands out the copy held since opening and does not read the folder, so a commit by another
    // process in between is not seen.
    Call<std::vector<std::uint8_t>>(
        ServiceCall::Read,
        [data = open != nullptr ? open->held : std::vector<std::uint8_t>{}] { return data; }, std::move(done),
        refusal);
}

void LocalGamesService::ReadSavedGameSet(DataSource, std::function<void(Outcome, SavedGameSet)> done) {
    Call<SavedGameSet>(
        ServiceCall::ReadSet, [folder = folder_] { return folder.ReadSet(); }, std::move(done),
        RefusalUnlessSignedIn());
}

void LocalGamesService::CommitSavedGameSet(SavedGameSetUpdate update,
                                           std::function<void(Outcome, SavedGameSetCommitted)> done) {
    Call<SavedGameSetCommitted>(
        ServiceCall::CommitSet,
        [folder = folder_, update = std::move(update)] {
            // Translates the check's exception to BadInput; otherwise Call would report a
            // malformed set as an internal error.
            try {
                CheckSavedGameSet(update.snapshots, update.playedTimeMillis);
            } catch (const std::invalid_argument& e) {
                throw BadInput(e.what());
            }
            return folder.CommitSet(update);
        },
        std::move(done), RefusalUnlessSignedIn());
}

}  // namespace services
