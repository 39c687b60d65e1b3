// One row of the reward panel: one timed slot, its texts, its button and its claim.
#pragma once

#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/routine.h"
#include "platform/numeric/big_integer.h"
#include "platform/ui/color.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"
#include "progression/button_check.h"

class ClsAd : public engine::Behaviour {
  public:
    // Shows entry idx of the owner's list: the slot's title and reward, no time yet.
    void SetAd(int idx);
    void CalADMoney();
    // Pays the slot if its wait has run out.
    void CheckCond1();
    // The wait left, and the button waiting or claimable.
    void SetRestTime();
    // A tap on the row's button "SprAd".
    void OnClick(const engine::GameObject& tapped);
    // SetRestTime once a real second while the panel is open.
    void StartCheckBtn();

    // parts of the row, scene-set
    ui::Label* LblKind = nullptr;
    ui::Label* LblValue = nullptr;
    ui::Label* LblRestTime = nullptr;
    ui::Sprite* _spr = nullptr;
    ui::Sprite* _sprtxt = nullptr;  // optional: the state as an icon over a tinted button
    ui::Color sprBgColor = ui::kWhite;

    // the working copy of the row's entry
    int NKind = 0;
    int NLevel = 0;
    BigInteger NValue{0};
    int NCondKind = 0;
    BigInteger NCond{0};
    float NRestTime = 0;  // seconds, as last read

  private:
    // The slot's wait, or null for a kind that is no slot.
    float* Wait() const;
    ButtonCheck checkBtn_;
};
