// Where audio sources send their sound: a device, or nowhere.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/audio/audio_clip.h"

namespace audio {

// One playing sound; 0 is none.
using VoiceId = std::uint64_t;

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    // Pitch scales speed and frequency together, as a phone engine's audio source does.
    virtual VoiceId Play(const AudioClip& clip, float pitch, float volume, bool loop) = 0;
    // Stops the voice if it is still the one playing; an ended voice is left alone.
    virtual void Stop(VoiceId voice) = 0;
    // Holds every sound while the application is in the background.
    virtual void SetPaused(bool paused) = 0;
};

class SilentBackend final : public AudioBackend {
  public:
    VoiceId Play(const AudioClip&, float, float, bool) override { return 0; }
    void Stop(VoiceId) override {}
    void SetPaused(bool) override {}
};

// The backend of this run: silent unless a device was opened.
AudioBackend& Backend();
// Null puts the silent backend back.
void SetBackend(std::unique_ptr<AudioBackend> backend);

}  // namespace audio
