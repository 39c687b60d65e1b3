/*
 * Turns a change of one toggle into a new value in ClsData::PlaySetting and a write of the
 * settings file; the name of the toggle's object decides which setting is meant.
 */
#include "shell/cls_setting.h"

#include <string>

#include "combat/sound_manager.h"
#include "persistence/file_save_load.h"
#include "platform/engine/game_object.h"
#include "state/cls_data.h"
#include "state/guard.h"

void ClsSetting::OnRGBSpritesToglle() {
    if (!ClsData::G_SettingFlag) return;
    GuardText("ClsSetting:: Error=", [&] {
        auto& setting = ClsData::PlaySetting;
        const std::string& name = toggleFlag->Object().Name();
        const bool on = toggleFlag->IsOn();
        if (name == "ToggleMusicBGM") {
            if (on)
                SoundManager::instance->StartBGM();
            else
                SoundManager::instance->StopBGM();
            setting.G_SoundBgmFlag = on;
        } else if (name == "ToggleMusicEffect") {
            // The effects flag is just stored, while the music above also starts or stops at once.
            setting.G_SoundEffectFlag = on;
        } else if (on) {
            if (name == "ToggleLangE") setting.LangSelect = 0;
            if (name == "ToggleLangK") setting.LangSelect = 1;
            if (name == "ToggleLangC") setting.LangSelect = 2;
            if (name == "ToggleLangJ") setting.LangSelect = 3;
        }
        FileSaveLoad::instance->WriteFileSetting();
    });
}
