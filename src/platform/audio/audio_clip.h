// Sound clips as PCM, found by name in the catalogue the game installs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace audio {

// Known by name and length from the start; the samples are made the first time a sound device asks
// for them, so a run without one synthesizes nothing.
class AudioClip {
  public:
    using Synthesis = std::vector<std::int16_t> (*)();

    AudioClip(std::string clipName, std::size_t frameCount, Synthesis synthesis, int rate = 44100)
        : name(std::move(clipName)), sampleRate(rate), frames_(frameCount), synthesis_(synthesis) {}

    std::string name;
    int sampleRate;
    double Seconds() const { return static_cast<double>(frames_) / sampleRate; }
    // Mono; made on the first call, on the main thread.
    const std::vector<std::int16_t>& Samples() const;
    bool Synthesized() const { return synthesized_; }

  private:
    std::size_t frames_;
    Synthesis synthesis_;
    mutable std::vector<std::int16_t> samples_;
    mutable bool synthesized_ = false;
};

// The clip for a name, or null for a name it has no clip for.
using ClipCatalogue = const AudioClip* (*)(std::string_view name);

void SetClipCatalogue(ClipCatalogue catalogue);
// Null when no catalogue is installed or it has no such clip.
const AudioClip* FindClip(std::string_view name);

}  // namespace audio
