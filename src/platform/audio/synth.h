// Sound made from a few oscillators: tones and plucked strings mixed into a clip.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace audio {

inline constexpr int kSynthRate = 44100;

// The number of samples a mix of that length holds.
std::size_t FramesOf(double seconds);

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
    std::vector<std::int16_t> Finish() const;

  private:
    std::vector<double> buffer_;
};

}  // namespace audio
