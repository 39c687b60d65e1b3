// Connects the game to the games service: sign-in, the best floor kept in step with the top-wave
// leaderboard, and the leaderboard screen.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/manager.h"
#include "platform/services/games_service.h"

class GameGoogleManager : public engine::Manager<GameGoogleManager> {
  public:
    // service
    void activePlayGame();
    void googleLogin();
    void SignOut();
    void checkLogon();
    bool IsSignedIn() const;
    // This device has joined another player: sign-in's effects for the new player.
    void OnLinked();
    services::GamesService& Service() { return *service_; }

    // leaderboard
    void LoadLeaderBoard() { LoadLeaderBoardScore(); }
    void LoadLeaderBoardScore();
    void ReportLeaderBoard() { ReportLeaderBoardScore(); }
    void ReportLeaderBoardScore();
    void ShowLeaderboardUI();

    // The game start has read the battle file: from now on the best floor takes over a higher
    // leaderboard score at once, starting with the one already loaded.
    void TakeOverLoadedScore();

  protected:
    void Awake() override;
    void Start() override;

  private:
    void OnSignedIn(const services::Outcome& outcome);
    void TakeOverScore();

    std::unique_ptr<services::GamesService> service_;
    bool battleRead_ = false;
};
