// Sound through SDL2_mixer: each voice on its own mixer channel.
#pragma once

#include <memory>
#include <string>

#include "platform/audio/audio_backend.h"

namespace sdl {

class MixerBackend final : public audio::AudioBackend {
  public:
    // Opens the default audio device; null and the reason when there is none.
    static std::unique_ptr<MixerBackend> Open(std::string& error);
    ~MixerBackend() override;

    audio::VoiceId Play(const audio::AudioClip& clip, float pitch, float volume, bool loop) override;
    void Stop(audio::VoiceId voice) override;
    void SetPaused(bool paused) override;

  private:
    MixerBackend() = default;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace sdl
