// Our games service: a local one that keeps its leaderboards and saved games as files in one folder,
// so game processes sharing the folder act as devices of one player.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/answer_queue.h"
#include "platform/services/games_service.h"
#include "platform/services/opened_games.h"
#include "platform/services/player_name.h"
#include "platform/services/service_control.h"
#include "platform/services/service_folder.h"
#include "platform/services/timed_calls.h"

namespace services {

struct LocalGamesServiceOptions {
    std::string folder;
    std::string defaultLeaderboardId;  // the one the leaderboard screen shows
    std::shared_ptr<engine::AnswerQueue> answers;
    std::function<std::int64_t()> frame;  // the number of the running frame
    std::function<std::string()> userName = PlayerName;
};

class LocalGamesService final : public GamesService {
  public:
    explicit LocalGamesService(LocalGamesServiceOptions options);

    // test controls, on top of the folder's control file
    void AddRule(ControlRule rule) { rules_.push_back(rule); }
    void ClearRules() { rules_.clear(); }
    std::size_t PendingAnswers() const { return calls_.Pending(); }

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

    // Devices of one folder already share one player: there is nothing to link.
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
    // Runs `work` on the worker under the test controls and hands `answer` its result in a later
    // frame. A refusal (not signed in, bad input) still answers later, as every answer does.
    template <class R>
    void Call(ServiceCall call, std::function<R()> work, std::function<void(Outcome, R)> answer,
              const Outcome& refusal = {});
    Outcome RefusalUnlessSignedIn() const;

    LocalGamesServiceOptions options_;
    ServiceFolder folder_;
    std::vector<ControlRule> rules_;
    std::map<ServiceCall, int> ordinals_;
    bool activated_ = false;
    LocalPlayer player_;
    std::vector<std::function<void(Outcome)>> signInWaiters_;
    LeaderboardScreen screen_;
    OpenedGames<std::vector<std::uint8_t>> opened_;  // each with the data it read
    TimedCalls calls_;                               // last: its worker stops before the rest goes
};

}  // namespace services
