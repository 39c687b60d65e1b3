// The speed button, and the game's one-second bookkeeping tick: slot waits, play time, periodic saves.
#pragma once

#include "platform/engine/behaviour.h"
#include "platform/engine/routine.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"

class ClsGameSpeed : public engine::Behaviour {
  public:
    // The tick runs from the moment the button is in the scene.
    void OnEnabled() override;
    void OnTap() override;
    bool HandlesTaps() const override { return true; }

    void SetGameSpeed2();
    void SetGameSpeed1();
    // One tick each G_SpeedDelay game seconds, which is one real second once a speed has been set.
    engine::Routine IECheckGameSpeed();

    // scene-set
    ui::Label* lblSpeed = nullptr;
    ui::Label* lblRestTime = nullptr;  // double-speed time left
    ui::Sprite* sprIcon = nullptr;
    bool IsIESpeed = false;

  private:
    void Tick(bool first);
    void ShowRestTime();
    int tickCount_ = 0;  // ticks since the last periodic save
};
