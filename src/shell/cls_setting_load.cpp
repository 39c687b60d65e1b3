#include "shell/cls_setting_load.h"

#include "combat/sound_manager.h"
#include "state/cls_data.h"

namespace {

void Switch(ui::Toggle* toggle, bool on) {
    if (toggle != nullptr) toggle->Set(on);
}

}  // namespace

void ClsSettingLoad::ShowStoredSettings() {
    ClsData::G_SettingFlag = false;
    // Set again on every way out, so that a failing handler cannot leave the toggles dead for the run.
    struct Reenable {
        ~Reenable() { ClsData::G_SettingFlag = true; }
    } reenable;
    const auto& setting = ClsData::PlaySetting;
    if (SoundManager::instance != nullptr) {
        if (setting.G_SoundBgmFlag) {
            SoundManager::instance->StartBGM();
        } else {
            SoundManager::instance->StopBGM();
        }
    }
    if (instance == nullptr) return;
    Switch(instance->toggleBgm, setting.G_SoundBgmFlag);
    Switch(instance->toggleSoundEffect, setting.G_SoundEffectFlag);
    // Our toggles form no group, so the other language is switched off by hand.
    const bool korean = setting.LangSelect == 1;
    Switch(korean ? instance->toggleLangK : instance->toggleLangE, true);
    Switch(korean ? instance->toggleLangE : instance->toggleLangK, false);
}

void ClsSettingLoad::SetSetting() {
    ClsData::G_SettingFlag = false;
    struct Reenable {
        ~Reenable() { ClsData::G_SettingFlag = true; }
    } reenable;
    const auto& setting = ClsData::PlaySetting;
    Switch(toggleBgm, setting.G_SoundBgmFlag);
    Switch(toggleSoundEffect, setting.G_SoundEffectFlag);
    const bool korean = setting.LangSelect == 1;
    Switch(korean ? toggleLangK : toggleLangE, true);
    Switch(korean ? toggleLangE : toggleLangK, false);
}
