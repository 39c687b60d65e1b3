// The one player of the background music and of the create and fail effects.
#pragma once

#include <string>

#include "platform/audio/audio_source.h"
#include "platform/engine/manager.h"

class SoundManager : public engine::Manager<SoundManager> {
  public:
    void StartBGM();
    void StopBGM();
    void SoundAudionemoCreate();
    void SoundAudionemoFail();

    audio::AudioSource* efxSource = nullptr;
    audio::AudioSource* musicSource = nullptr;
    std::string AudionemoCreate = "create";
    std::string AudionemoFail = "fail";
    float lowPitchRange = 0.95f;
    float highPitchRange = 1.05f;

  private:
    void PlayEffect(const std::string& clip);
};
