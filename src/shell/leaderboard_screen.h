// Our leaderboard screen: the service's top-wave entries (rank, name, floor) over the game, the
// player's own row picked out.
#pragma once

#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/manager.h"
#include "platform/services/games_service.h"
#include "platform/ui/label.h"
#include "platform/ui/row_list.h"

class LeaderboardScreen : public engine::Manager<LeaderboardScreen> {
  public:
    static constexpr int kShownEntries = 100;  // the best ones, and the player's own row below them

    void Open(const services::Outcome& outcome, const std::vector<services::ScoreEntry>& entries,
              const services::LocalPlayer& me);
    void Close();
    // Fills a row: its rank, name and floor labels are the row's children "LblRank", "LblName", "LblFloor".
    void BindRow(engine::GameObject& row, int index) const;

    // scene-set
    engine::GameObject* PanLeaderBoard = nullptr;
    ui::RowList* LstLeaderBoard = nullptr;
    ui::Label* LblLeaderBoardNote = nullptr;  // why the list is empty

  protected:
    void Awake() override;

  private:
    std::vector<services::ScoreEntry> shown_;
    std::string me_;
};
