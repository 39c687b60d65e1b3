// The change handler of one settings toggle: music, sound effects or one of the four languages.
#pragma once

#include "platform/engine/behaviour.h"
#include "platform/ui/toggle.h"

class ClsSetting : public engine::Behaviour {
  public:
    // Takes the toggle's new state into the settings and saves them; ignored while the stored
    // settings are being shown on the toggles.
    void OnRGBSpritesToglle();

    ui::Toggle* toggleFlag = nullptr;  // scene-set: the toggle this handler listens to
};
