// One row of the item panel: one item, its labels and icons, its buy button and its purchase.
#pragma once

#include <string>

#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/routine.h"
#include "platform/numeric/big_integer.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"
#include "progression/button_check.h"

class ClsItem : public engine::Behaviour {
  public:
    // Shows entry idx of the owner's list; the row keeps that index for its purchases.
    void SetItem(int idx);
    void ItemEnable();
    bool isCondCheck() const;
    void UpCal(const BigInteger& NCondBef);
    // A tap on the row's buy button "SprItem".
    void OnClick(const engine::GameObject& tapped);
    // Keeps the buy button's image current, once a real second, while the panel is open.
    void StartCheckBtn();

    // "Max05" for a locked item at its last level, "buy05" before the first purchase, else
    // "UP05" when the price can be paid and "UP04" when it cannot
    const char* ButtonImage() const;
    bool IsMax() const;

    // parts of the row
    ui::Label* LblLevel = nullptr;
    ui::Label* LblValue = nullptr;
    ui::Label* LblCond = nullptr;
    ui::Sprite* Icon_ = nullptr;
    ui::Sprite* IconCond_ = nullptr;
    ui::Sprite* _spr = nullptr;

    // the working copy of the row's entry
    int NKind = 0;
    int NLevel = 0;
    BigInteger NValue{0};
    int NCondKind = 0;
    BigInteger NCond{0};
    int NCoolTime = -1;

  private:
    enum class Form { SetUp, Bought };
    void Load();
    void Buy();
    void Grow();
    void ShowMax();
    std::string EffectText(Form form) const;
    std::string Description() const;
    int idx_ = -1;
    ButtonCheck checkBtn_;
};
