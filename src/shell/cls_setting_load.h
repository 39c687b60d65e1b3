// The settings panel's four toggles that show the stored settings.
#pragma once

#include "platform/engine/manager.h"
#include "platform/ui/toggle.h"

class ClsSettingLoad : public engine::Manager<ClsSettingLoad> {
  public:
    // What the title does once the settings are read (or made up for a new game): starts or stops the
    // music and shows the settings on the toggles, which see G_SettingFlag false meanwhile and so take
    // the switching for no change of the player's. Works without the panel too, for the music.
    static void ShowStoredSettings();
    // The same for the toggles alone, without touching the music: the settings panel shows the settings
    // in force each time it opens (a cloud load may have replaced them).
    void SetSetting();

    // scene-set (absent until the settings panel exists)
    ui::Toggle* toggleBgm = nullptr;
    ui::Toggle* toggleSoundEffect = nullptr;
    ui::Toggle* toggleLangK = nullptr;
    ui::Toggle* toggleLangE = nullptr;
};
