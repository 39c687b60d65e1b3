// One row of the reinforcement panel: one kind, its labels, its buy button and its purchase.
#pragma once

#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/routine.h"
#include "platform/numeric/big_integer.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"
#include "progression/button_check.h"

class ClsReinForce : public engine::Behaviour {
  public:
    // Shows entry idx of the owner's list; the row keeps that index for its purchases.
    void SetReinForce(int idx);
    // A tap on the row's buy button "SprReinforce".
    void OnClick(const engine::GameObject& tapped);
    bool CheckCond1();
    void UPReinForceCal(const BigInteger& NCondBef);
    BigInteger GetKine9Cond() const;
    void MaxCal();
    // Keeps the buy button's image current, once a real second, while the panel is open.
    void StartCheckBtn();

    // the button image: "Max07" once the kind is maxed, else "UP04" when the price is above the
    // purse and "UP07" when it is not
    const char* ButtonImage() const;
    bool IsMax() const;

    // parts of the row
    ui::Label* LblLevel = nullptr;
    ui::Label* LblValue = nullptr;
    ui::Label* LblCond = nullptr;
    ui::Label* LblRestTime = nullptr;
    ui::Sprite* SprReinforceKindImage = nullptr;
    ui::Sprite* _spr = nullptr;

    // the working copy of the row's entry
    int NKind = 0;
    int NLevel = 0;
    BigInteger NValue{0};
    int NCondKind = 0;
    BigInteger NCond{0};
    float DWait = 0.2f;  // the wait one purchase takes off, as kind 4 shows it

  private:
    void Load();
    void Buy();
    void ApplyEffect();
    BigInteger NextPrice() const;
    void ShowValue();
    int idx_ = -1;
    ButtonCheck checkBtn_;
};
