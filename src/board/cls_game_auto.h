// The auto-play button, and the check that collects the first slot's rewards while auto play runs.
#pragma once

#include "platform/engine/behaviour.h"
#include "platform/engine/routine.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"

class ClsGameAuto : public engine::Behaviour {
  public:
    // The check runs from the moment the button is in the scene.
    void OnEnabled() override;
    void OnTap() override;
    bool HandlesTaps() const override { return true; }

    void AutoStart();
    void AutoStop();
    engine::Routine IECheckGameAuto();

    // scene-set
    ui::Label* LblAuto = nullptr;
    ui::Label* lblRestTime = nullptr;  // auto-play time left
    ui::Sprite* SprIcon = nullptr;

  private:
    void Tick();
    void ShowRestTime();
    void ShowState();
    // Money, red diamonds and fragments together, whatever the waits of slots 2 and 3 show.
    static void CollectRewards();
};
