// Owns the quest list: six lasting quests, one per statistic of the game, each at its level; and the
// rows of the quest panel.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/manager.h"
#include "platform/numeric/big_integer.h"
#include "state/saved_records.h"

class ClsQuest;

class ClsQuestCreate : public engine::Manager<ClsQuestCreate> {
  public:
    using struQuestList = records::struQuestList;

    static constexpr int QuestCount = 6;
    static std::vector<struQuestList> DefaultList();

    // rows: the n-th registered row shows entry n
    void AddQuestToList(ClsQuest* script);
    // Every row takes its quest's title and icon, then shows it; run when a game starts.
    void SetQuestfirst();
    // Every row shows its quest afresh; run when the panel opens, before SetStartIE.
    void SetQuest();
    // The panel opened: the rows' progress and buttons kept current.
    void SetStartIE();

    // by kind: the title (a text of the table), the reward's picture, and the target and reward of
    // the level the list holds; empty or 0 for an unknown kind
    static std::string GetTitle(int kind);
    static std::string GetRewardIconSprName(int kind);
    BigInteger GetCond(int kind) const;
    BigInteger GetReward(int kind) const;
    // The level the list holds for a kind, a stored 0 counting as 1; 0 for a kind not in the list.
    int LevelOf(int kind) const;
    // Some row's quest can be claimed now.
    bool AnyClaimable() const;

    std::vector<ClsQuest*> LstQuestScript;
    std::vector<struQuestList> LstQuestData = DefaultList();

  private:
    template <class Each>
    void ForRows(const char* operation, Each each);
};
