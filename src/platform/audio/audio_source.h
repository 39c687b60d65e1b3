// Plays one clip at a time on its object, like a phone engine's audio source.
#pragma once

#include <string>

#include "platform/audio/audio_backend.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/ticks.h"

namespace audio {

class AudioSource : public engine::Behaviour {
  public:
    AudioSource() = default;
    explicit AudioSource(std::string clipName, bool looping = false)
        : clip(std::move(clipName)), loop(looping) {}
    ~AudioSource() override;

    std::string clip;  // by name, from the game's clips
    float pitch = 1;   // read when playing starts
    float volume = 1;  // 0..1, read when playing starts
    bool loop = false;

    // Starts the clip from its beginning, cutting off what this source was playing.
    void Play();
    void Stop();
    // True from Play until Stop, or until the clip has run its length in real time (headless: frames).
    bool IsPlaying() const;
    int PlayCount() const { return playCount_; }
    // The clip most recently started, empty before the first.
    const std::string& LastPlayed() const { return lastPlayed_; }

    void OnDisabled() override { Stop(); }

  private:
    VoiceId voice_ = 0;
    bool playing_ = false;
    engine::Ticks endsAt_ = 0;  // real ticks at which a one-shot clip is over
    int playCount_ = 0;
    std::string lastPlayed_;
};

}  // namespace audio
