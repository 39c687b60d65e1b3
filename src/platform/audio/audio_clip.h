// Sound clips as PCM, found by name in the catalogue the game installs.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace audio {

struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    std::vector<std::int16_t> samples;  // mono
    double Seconds() const { return static_cast<double>(samples.size()) / sampleRate; }
};

// The clip for a name, or null for a name it has no clip for.
using ClipCatalogue = const AudioClip* (*)(std::string_view name);

void SetClipCatalogue(ClipCatalogue catalogue);
// Null when no catalogue is installed or it has no such clip.
const AudioClip* FindClip(std::string_view name);

}  // namespace audio
