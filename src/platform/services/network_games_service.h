// The games service of a shared games server: every call is a task of requests on one worker (a
// thread natively, the browser's fetch on the web), one call after another, whose answer comes back
// on the main thread through the answer queue, in a later frame.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/answer_queue.h"
#include "platform/services/games_service.h"
#include "platform/services/http_connection.h"
#include "platform/services/opened_games.h"
#include "platform/services/player_name.h"
#include "platform/services/server_session.h"
#include "platform/services/timed_calls.h"

namespace services {

struct NetworkGamesServiceOptions {
    std::string url;         // the server's root address
    std::string devicePath;  // where this device's credentials are kept
    std::string defaultLeaderboardId;
    std::shared_ptr<engine::AnswerQueue> answers;
    std::function<std::int64_t()> frame;  // the number of the running frame
    std::function<std::string()> userName = PlayerName;
    HttpLimits limits{};
};

class NetworkGamesService final : public GamesService {
  public:
    explicit NetworkGamesService(NetworkGamesServiceOptions options);
    // Ends a request in flight at once, so that quitting never waits for the network.
    ~NetworkGamesService() override;

    Outcome Activate() override;
    void Authenticate(std::function<void(Outcome)> done) override;
    LocalPlayer GetLocalPlayer() const override { return player_; }
    void SignOut() override { player_ = {}; }

    void LoadScores(const std::string& leaderboardId,
                    std::function<void(Outcome, std::vector<ScoreEntry>)> done) override;
    void ReportScore(std::int64_t score, const std::string& leaderboardId,
                     std::function<void(Outcome)> done) override;
    void ShowLeaderboardUI() override;
    void SetLeaderboardScreen(LeaderboardScreen screen) override { screen_ = std::move(screen); }

    void CreateLinkCode(std::function<void(Outcome, LinkCode)> done) override;
    void LinkDevice(const std::string& code, bool replace,
                    std::function<void(Outcome, LinkAnswer)> done) override;

    void OpenWithAutomaticConflictResolution(const std::string& name, DataSource source,
                                             ConflictStrategy strategy,
                                             std::function<void(Outcome, SavedGameMetadata)> done) override;
    void CommitUpdate(const SavedGameMetadata& opened, const SavedGameUpdate& update,
                      std::vector<std::uint8_t> data,
                      std::function<void(Outcome, SavedGameMetadata)> done) override;
    void ReadBinaryData(const SavedGameMetadata& opened,
                        std::function<void(Outcome, std::vector<std::uint8_t>)> done) override;

    void ReadSavedGameSet(DataSource source, std::function<void(Outcome, SavedGameSet)> done) override;
    void CommitSavedGameSet(SavedGameSetUpdate update,
                            std::function<void(Outcome, SavedGameSetCommitted)> done) override;

  private:
    // Runs `work` on the worker with the session and hands `answer` its result in a later frame.
    // A refusal (not active, not signed in, bad input) still answers later, as every answer does.
    template <class R>
    void Call(std::function<Task<R>(ServerSession&)> work, std::function<void(Outcome, R)> answer,
              const Outcome& refusal = {});
    Outcome RefusalUnlessSignedIn() const;
    void TakePlayer(const SignedIn& player);

    NetworkGamesServiceOptions options_;
    std::shared_ptr<std::atomic<bool>> cancelled_;
    std::shared_ptr<ServerSession> session_;  // used on the worker only
    bool activated_ = false;
    LocalPlayer player_;
    std::vector<std::function<void(Outcome)>> signInWaiters_;
    LeaderboardScreen screen_;
    struct Nothing {};
    OpenedGames<Nothing> opened_;
    TimedCalls calls_;  // last: its worker stops before the rest goes
};

}  // namespace services
