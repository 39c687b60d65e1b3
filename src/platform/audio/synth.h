// Sound made from a few oscillators: tones and plucked strings mixed into a clip.
#pragma once

#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace audio {

inline constexpr int kSynthRate = 44100;

double NoteHz(int semitonesFromA4);

class Mix {
  public:
    explicit Mix(double seconds);

    // A tone with a quick attack and an exponential fade; `bright` adds the upper partials,
    // `glideTo` (Hz, 0 for none) slides the pitch over the tone's length.
    void Tone(double start, double length, double hz, double level, double decay, double bright = 0.3,
              double glideTo = 0);
    // A plucked string (Karplus-Strong): a burst of noise through a short averaging delay line.
    void Pluck(double start, double length, double hz, double level, unsigned seed);
    AudioClip Finish(std::string name) const;

  private:
    std::vector<double> buffer_;
};

}  // namespace audio
