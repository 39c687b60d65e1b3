// A floating damage number: drifts up and to the right, then goes back to its pool.
#pragma once

#include "platform/engine/behaviour.h"
#include "platform/ui/label.h"

class ClsDamageShow : public engine::Behaviour {
  public:
    void OnEnabled() override;
    // The upward share of a number's drift: one draw of the game's random numbers per number shown.
    static float DrawDrift();
    engine::Routine Drift();
    engine::Routine EndShow();

    ui::Label* LblDamage = nullptr;
    float moveTime = 0.09f;
    float moveY = 1;
};
