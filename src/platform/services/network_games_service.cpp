/*
 * Turns games service calls into tasks on one shared ServerSession. Each call checks what it can
 * on the calling side, then passes Call a closure that starts the task; the result returns through
 * calls_, where the answer updates player_ or opened_ before the caller's callback runs. Activate
 * must succeed before Authenticate or LinkDevice, and either of these provides the player that the
 * other calls require. An opened game is remembered by name, revision and strategy only, and its
 * data is requested when read.
 */
#include "platform/services/network_games_service.h"

#include <exception>
#include <optional>
#include <utility>

#include "platform/services/service_folder.h"
#include "platform/services/service_url.h"

namespace services {

// The session shares the cancel flag with the service, so cancelled_ has to be declared, and thus
// built, before session_.
NetworkGamesService::NetworkGamesService(NetworkGamesServiceOptions options)
    : options_(std::move(options)),
      cancelled_(std::make_shared<std::atomic<bool>>(false)),
      session_(std::make_shared<ServerSession>(
          SessionOptions{options_.url, options_.devicePath, options_.limits}, cancelled_)),
      calls_(options_.answers, options_.frame) {}

NetworkGamesService::~NetworkGamesService() {
    // The body runs before any member is destroyed, so the flag is already up when calls_ goes and
    // stops its worker. Set later, that stop could wait on a running request.
    cancelled_->store(true);
}

namespace {

// Maps a thrown failure to a result. A ServiceFailure keeps its own status and also its details,
// stored as the value so that Call can hand them to the caller beside the failure; other
// exceptions become internal errors without a value.
WorkResult Failed(const std::exception_ptr& failure) {
    WorkResult result;
    try {
        std::rethrow_exception(failure);
    } catch (const ServiceFailure& refused) {
        result.outcome = {refused.status, refused.what()};
        result.value = refused.details;
    } catch (const std::exception& e) {
        result.outcome = {Status::InternalError, e.what()};
    } catch (...) {
        result.outcome = {Status::InternalError, "unknown failure"};
    }
    return result;
}

}  // namespace

template <class R>
void NetworkGamesService::Call(std::function<Task<R>(ServerSession&)> work,
                               std::function<void(Outcome, R)> answer, const Outcome& refusal) {
    // Captures the shared session and flag rather than the service, which may be destroyed while
    // the job is still running.
    auto job = [refusal, work = std::move(work), session = session_,
                cancelled = cancelled_](const TimedCalls::Finished& finished) {
        // Neither a refused call nor one whose turn comes during shutdown reaches the session.
        // Both still go through finished, since that is how the job delivers its result.
        WorkResult early;
        if (!refusal.Ok())
            early.outcome = refusal;
        else if (cancelled->load())
            early.outcome = {Status::InternalError, "the game is closing"};
        if (!early.outcome.Ok()) return finished(std::move(early));
        // Empty at first so that the task can be made inside the try block but driven outside it.
        // The try covers what work throws while making the task, such as the missing user name in
        // Authenticate; failures of the running task arrive in Drive's callback.
        std::optional<Task<R>> task;
        try {
            task.emplace(work(*session));
        } catch (...) {
            return finished(Failed(std::current_exception()));
        }
        // The session lives until the call has ended, even when the service is gone first.
        Drive<R>(std::move(*task),
                 [finished, session](std::optional<R> value, const std::exception_ptr& failure) {
                     // Has to be tested first: the value is dereferenced below without a check and
                     // is there only when nothing failed.
                     if (failure) return finished(Failed(failure));
                     WorkResult result;
                     result.value = std::move(*value);
                     finished(std::move(result));
                 });
    };
    calls_.SubmitUntilDone(std::move(job), [answer = std::move(answer)](WorkResult result) {
        // The pointer form of any_cast gives null for an empty or differently typed value instead
        // of throwing. A failed ReportScore without details therefore answers with a default bool,
        // while details of type R are passed on despite the failure.
        R value{};
        // A refused link carries its details beside the failure.
        if (auto* kept = std::any_cast<R>(&result.value)) value = std::move(*kept);
        answer(std::move(result.outcome), std::move(value));
    });
}

// Looks at the player at the time of the call; a sign-out after that does not stop a call already
// submitted.
Outcome NetworkGamesService::RefusalUnlessSignedIn() const {
    if (!player_.authenticated) return {Status::AuthenticationError, "not signed in to the games service"};
    return {};
}

// Shared by sign-in and linking. The id comes from the server and is separate from the display
// name.
void NetworkGamesService::TakePlayer(const SignedIn& player) {
    player_ = {player.displayName, player.playerId, true};
}

// Judges only the address and sends no request, so a server that does not respond first shows up
// in a later call.
Outcome NetworkGamesService::Activate() {
    if (const std::string refusal = ServiceUrlRefusal(options_.url); !refusal.empty())
        return {Status::InternalError,
                "the games server address " + options_.url + " cannot be used: " + refusal};
    activated_ = true;
    return {};
}

void NetworkGamesService::Authenticate(std::function<void(Outcome)> done) {
    // One sign-in at a time: a caller during a running one gets its answer.
    signInWaiters_.push_back(std::move(done));
    // Only the first waiter starts a request; the others are answered from the same result.
    if (signInWaiters_.size() > 1) return;
    Outcome refusal;
    if (!activated_) refusal = {Status::InternalError, "the games service is not active"};
    Call<SignedIn>(
        [userName = options_.userName](ServerSession& session) {
            // The name is looked up on the worker, when the job runs, not when Authenticate is
            // called.
            const std::string name = SanitizedPlayerName(userName());
            if (name.empty()) throw ServiceFailure(Status::InternalError, "no user name to sign in with");
            return session.SignIn(name);
        },
        [this](const Outcome& outcome, const SignedIn& player) {
            if (outcome.Ok()) TakePlayer(player);
            // Swapping the list out first marks the sign-in as over, so a callback may start
            // another one without disturbing this loop. The player is set by then, so callbacks
            // see it.
            for (auto& waiter : std::exchange(signInWaiters_, {})) waiter(outcome);
        },
        refusal);
}

void NetworkGamesService::LoadScores(const std::string& leaderboardId,
                                     std::function<void(Outcome, std::vector<ScoreEntry>)> done) {
    // A missing sign-in is reported in preference to a bad name, and a bad name is refused before
    // the session is asked.
    Outcome refusal = RefusalUnlessSignedIn();
    if (refusal.Ok() && !IsSafeEntryName(leaderboardId))
        refusal = {Status::BadInputError, "not a usable leaderboard name: '" + leaderboardId + "'"};
    Call<std::vector<ScoreEntry>>(
        [leaderboardId](ServerSession& session) { return session.Scores(leaderboardId); }, std::move(done),
        refusal);
}

void NetworkGamesService::ReportScore(std::int64_t score, const std::string& leaderboardId,
                                      std::function<void(Outcome)> done) {
    Outcome refusal = RefusalUnlessSignedIn();
    if (refusal.Ok() && !IsSafeEntryName(leaderboardId))
        refusal = {Status::BadInputError, "not a usable leaderboard name: '" + leaderboardId + "'"};
    // The task's bool is dropped; the caller learns success or failure from the outcome alone.
    Call<bool>(
        [leaderboardId, score](ServerSession& session) { return session.ReportScore(leaderboardId, score); },
        [done = std::move(done)](Outcome outcome, bool) { done(std::move(outcome)); }, refusal);
}

void NetworkGamesService::ShowLeaderboardUI() {
    // Built on LoadScores, so the same sign-in and name checks apply, and the screen is shown
    // refusals too, with an empty list. The player is read when the answer arrives.
    LoadScores(options_.defaultLeaderboardId,
               [this](const Outcome& outcome, const std::vector<ScoreEntry>& entries) {
                   if (screen_) screen_(outcome, entries, player_);
               });
}

void NetworkGamesService::CreateLinkCode(std::function<void(Outcome, LinkCode)> done) {
    // Needs a signed-in player, because the device that uses the code goes on as that player.
    Call<LinkCode>([](ServerSession& session) { return session.CreateLinkCode(); }, std::move(done),
                   RefusalUnlessSignedIn());
}

void NetworkGamesService::LinkDevice(const std::string& code, bool replace,
                                     std::function<void(Outcome, LinkAnswer)> done) {
    Outcome refusal;
    // Requires activation but no sign-in, so a device without a player can link straight away.
    if (!activated_) refusal = {Status::InternalError, "the games service is not active"};
    Call<Linked>(
        [code, replace, userName = options_.userName](ServerSession& session) {
            return session.Link(code, replace, SanitizedPlayerName(userName()));
        },
        [this, done = std::move(done)](const Outcome& outcome, const Linked& linked) {
            if (outcome.Ok()) {
                // The device now plays as the code's player: what was open belongs to the old one.
                TakePlayer(linked.player);
                // Metadata opened before the link no longer matches anything here, so committing
                // or reading with it is refused instead of acting on the new player's games.
                opened_.Clear();
            }
            // The answer is passed on after a failure as well, since Call keeps a refused link's
            // details.
            done(outcome, linked.answer);
        },
        refusal);
}

void NetworkGamesService::OpenWithAutomaticConflictResolution(
    const std::string& name, DataSource, ConflictStrategy strategy,
    std::function<void(Outcome, SavedGameMetadata)> done) {
    Outcome refusal = RefusalUnlessSignedIn();
    if (refusal.Ok() && !IsSafeEntryName(name))
        refusal = {Status::BadInputError, "not a usable saved game name: '" + name + "'"};
    Call<SavedGameMetadata>(
        [name](ServerSession& session) { return session.SaveMetadata(name); },
        [this, name, strategy, done = std::move(done)](Outcome outcome, SavedGameMetadata metadata) {
            if (outcome.Ok()) {
                // Uses the requested name, the same one given to Add, so that this metadata finds
                // its entry again in CommitUpdate and ReadBinaryData.
                metadata.name = name;
                metadata.handle = opened_.Add(name, metadata.revision, strategy);
            }
            done(std::move(outcome), std::move(metadata));
        },
        refusal);
}

void NetworkGamesService::CommitUpdate(const SavedGameMetadata& opened, const SavedGameUpdate& update,
                                       std::vector<std::uint8_t> data,
                                       std::function<void(Outcome, SavedGameMetadata)> done) {
    Outcome refusal = RefusalUnlessSignedIn();
    const auto* open = opened_.Find(opened);
    if (refusal.Ok() && open == nullptr) refusal = opened_.NotOpen(opened);
    // The revision seen at opening goes along with the commit as its base. For a game that is not
    // open the fallbacks are never sent, as the refusal ends the call first.
    const std::int64_t revision = open != nullptr ? open->revision : 0;
    const ConflictStrategy strategy = open != nullptr ? open->strategy : ConflictStrategy::UseLongestPlaytime;
    Call<SavedGameMetadata>(
        [name = opened.name, revision, update, strategy, data = std::move(data)](ServerSession& session) {
            return session.CommitSave(name, revision, update, strategy, data);
        },
        [this, handle = opened.handle, done = std::move(done)](Outcome outcome, SavedGameMetadata kept) {
            if (outcome.Ok()) {
                // Done only on success, so a failed commit leaves the game open for another try.
                // Handle 0 tells that the returned metadata is no longer an opened game.
                opened_.Close(kept.name, handle);
                kept.handle = 0;
            }
            done(std::move(outcome), std::move(kept));
        },
        refusal);
}

void NetworkGamesService::ReadBinaryData(const SavedGameMetadata& opened,
                                         std::function<void(Outcome, std::vector<std::uint8_t>)> done) {
    Outcome refusal = RefusalUnlessSignedIn();
    const auto* open = opened_.Find(opened);
    if (refusal.Ok() && open == nullptr) refusal = opened_.NotOpen(opened);
    // Asks for the revision recorded at opening, not the latest, and does so on each read because
    // opened_ holds no data.
    Call<std::vector<std::uint8_t>>([name = opened.name, revision = open != nullptr ? open->revision : 0](
                                        ServerSession& session) { return session.SaveData(name, revision); },
                                    std::move(done), refusal);
}

void NetworkGamesService::ReadSavedGameSet(DataSource, std::function<void(Outcome, SavedGameSet)> done) {
    Call<SavedGameSet>([](ServerSession& session) { return session.ReadSet(); }, std::move(done),
                       RefusalUnlessSignedIn());
}

void NetworkGamesService::CommitSavedGameSet(SavedGameSetUpdate update,
                                             std::function<void(Outcome, SavedGameSetCommitted)> done) {
    Outcome refusal = RefusalUnlessSignedIn();
    // Must run before update is moved into the closure. The first bad name stops further checks:
    // of one good and two bad names, the message gives the first bad one. An empty set passes.
    for (const SavedGameSnapshot& snapshot : update.snapshots)
        if (refusal.Ok() && !IsSafeEntryName(snapshot.name))
            refusal = {Status::BadInputError, "not a usable saved game name: '" + snapshot.name + "'"};
    Call<SavedGameSetCommitted>(
        [update = std::move(update)](ServerSession& session) { return session.CommitSet(update); },
        std::move(done), refusal);
}

}  // namespace services
