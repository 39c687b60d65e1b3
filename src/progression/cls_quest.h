// One row of the quest panel: one quest's title, reward, progress and level, and its claim.
#pragma once

#include <string>

#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/routine.h"
#include "platform/numeric/big_integer.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"
#include "progression/button_check.h"

class ClsQuest : public engine::Behaviour {
  public:
    // The row takes quest idx's title and picture, then shows it.
    void SetQuestFirst(int idx);
    // Shows quest idx at the level the list holds: target, reward and progress.
    void SetQuest(int idx);
    void GetCurrCond();
    // What GetCurrCond would find now, read without keeping it.
    BigInteger CurrentCond() const;
    // The row's target is met and a level is left to claim.
    bool Claimable() const;
    void SetCond();
    // "(" rank name ")" for a rank value minus 1; "" past the top rank.
    static std::string GetRankName(int r);
    bool IsCheckMax() const;
    void RewardReceive();
    // A tap on the row's button "SprQuest".
    void OnClick(const engine::GameObject& tapped);
    // Progress and button shown as they stand now.
    void CheckBtn();
    // CheckBtn once a real second while the panel is open.
    void StartCheckBtn();

    // parts of the row, scene-set
    ui::Label* LblTitle = nullptr;
    ui::Label* LblRewardTitle = nullptr;
    ui::Label* LblReward = nullptr;
    ui::Label* LblCond = nullptr;
    ui::Label* LblLevel = nullptr;
    ui::Sprite* IconReward_ = nullptr;
    ui::Sprite* _spr = nullptr;

    int NKind = 0;
    int NLevel = 0;
    BigInteger NReward{0};
    BigInteger NCond{0};      // the target of the level
    BigInteger NCondCurr{0};  // the statistic now

  private:
    void Claim();
    void ShowMax(const char* image);
    // The waiting or claimable image, after the last progress read.
    void ShowState();
    ButtonCheck checkBtn_;
};
