// One row of the level-up panel: one rank, its labels, its buy button and the level-up rule.
#pragma once

#include <string>

#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/routine.h"
#include "platform/numeric/big_integer.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"
#include "progression/button_check.h"

class ClsNemoLevelUp : public engine::Behaviour {
  public:
    // Shows entry Rank of the owner's table; the row keeps that rank for its level-ups.
    void SetNemoLevelUp(int Rank);
    // A tap on the row's buy button "SprNemoUP".
    void OnClick(const engine::GameObject& tapped);
    // Keeps the buy button's image current, once a real second, while the panel is open.
    void StartCheckBtn();
    // "UP04" when the price is above the purse, else "UP06"
    const char* ButtonImage() const;

    // parts of the row
    ui::Label* LblRank = nullptr;
    ui::Label* LblLevel = nullptr;
    ui::Label* LblAttact = nullptr;
    ui::Label* LblMoney = nullptr;
    ui::Label* LblName = nullptr;
    ui::Sprite* _spr = nullptr;

    // the working copy of the row's entry
    int NRank = 0;
    int NLevel = 0;
    BigInteger NAttact{0};
    BigInteger NDefence{0};
    BigInteger NLife{0};
    BigInteger NMoney{0};

  private:
    void Load();
    void LevelUp();
    void ShowEntry();
    ButtonCheck checkBtn_;
};

// The rank's name: the text table up to rank 35, then the fixed "King" and "Empire".
std::string RankName(int rank);
