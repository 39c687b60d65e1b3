/*
 * Plays music on one source and short effects on another. Both effects go through PlayEffect,
 * which stays silent when effects are switched off, when G_IsIEAuto is set or when there is no
 * source.
 */
#include "combat/sound_manager.h"

#include "platform/app/random.h"
#include "state/cls_data.h"
#include "state/guard.h"

void SoundManager::StartBGM() {
    if (musicSource != nullptr) musicSource->Play();
}

void SoundManager::StopBGM() {
    if (musicSource != nullptr) musicSource->Stop();
}

void SoundManager::SoundAudionemoCreate() {
    PlayEffect(AudionemoCreate);
}

void SoundManager::SoundAudionemoFail() {
    PlayEffect(AudionemoFail);
}

void SoundManager::PlayEffect(const std::string& clip) {
    if (!ClsData::PlaySetting.G_SoundEffectFlag || ClsData::G_IsIEAuto || efxSource == nullptr) return;
    Guard("SoundManager", "PlayEffect", [&] {
        // By default a random pitch from 0.95 to 1.05, so that repeated effects do not sound
        // identical.
        efxSource->pitch = app::Random::Range(lowPitchRange, highPitchRange);
        efxSource->clip = clip;
        efxSource->Play();
    });
}
