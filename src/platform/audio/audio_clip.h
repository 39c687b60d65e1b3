// Sound clips as PCM, and the game's clips, synthesized on first use.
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

// "create" and "fail" for the interface, "bow" for a shot, "bgm" the looping music.
const std::vector<AudioClip>& GameClips();
const AudioClip* FindClip(std::string_view name);

}  // namespace audio
