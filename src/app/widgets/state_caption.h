// The caption of a buy button follows its image: "UP" over an upgrade, "BUY" over a first purchase,
// "MAX" over a maximum, whatever set the image.
#pragma once

#include "platform/engine/behaviour.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"

class StateCaption : public engine::Behaviour {
  public:
    StateCaption(const ui::Sprite& art, ui::Label& caption) : art_(art), caption_(caption) {}
    void OnEnabled() override { Show(); }
    void Update() override { Show(); }
    static constexpr bool kLookOnly = true;

  private:
    void Show();
    const ui::Sprite& art_;
    ui::Label& caption_;
};
