// The game's sounds, made from a few oscillators so no sound file ships with the game.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

#include "platform/audio/audio_clip.h"

namespace audio {

namespace {

constexpr int kRate = 44100;
constexpr double kTau = 2 * std::numbers::pi;

double NoteHz(int semitonesFromA4) {
    return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0);
}

class Mix {
  public:
    explicit Mix(double seconds) : buffer_(static_cast<std::size_t>(seconds * kRate), 0.0) {}

    // A tone with a quick attack and an exponential fade; `bright` adds the upper partials.
    void Tone(double start, double length, double hz, double level, double decay, double bright = 0.3,
              double glideTo = 0) {
        const auto first = static_cast<std::size_t>(start * kRate);
        const auto count = static_cast<std::size_t>(length * kRate);
        double phase = 0;
        for (std::size_t i = 0; i < count && first + i < buffer_.size(); ++i) {
            const double t = static_cast<double>(i) / kRate;
            const double f = glideTo > 0 ? hz + (glideTo - hz) * t / length : hz;
            phase += kTau * f / kRate;
            const double attack = std::min(1.0, t / 0.004);
            const double release = std::min(1.0, (length - t) / 0.01);  // no click at the end
            const double env = attack * release * std::exp(-t * decay);
            const double wave =
                std::sin(phase) + bright * std::sin(2 * phase) / 2 + bright * std::sin(3 * phase) / 4;
            buffer_[first + i] += level * env * wave;
        }
    }

    // A plucked string (Karplus-Strong): a burst of noise through a short averaging delay line.
    void Pluck(double start, double length, double hz, double level, unsigned seed) {
        std::mt19937 random(seed);
        std::uniform_real_distribution<double> noise(-1, 1);
        std::vector<double> line(static_cast<std::size_t>(kRate / hz));
        for (double& v : line) v = noise(random);
        const auto first = static_cast<std::size_t>(start * kRate);
        const auto count = static_cast<std::size_t>(length * kRate);
        for (std::size_t i = 0; i < count && first + i < buffer_.size(); ++i) {
            const std::size_t k = i % line.size();
            const double out = line[k];
            line[k] = 0.498 * (line[k] + line[(k + 1) % line.size()]);
            const double attack = std::min(1.0, static_cast<double>(i) / kRate / 0.002);
            const double release = std::min(1.0, (static_cast<double>(count - i) / kRate) / 0.01);
            buffer_[first + i] += level * out * attack * release;
        }
    }

    AudioClip Finish(std::string name) const {
        AudioClip clip{std::move(name), kRate, {}};
        clip.samples.reserve(buffer_.size());
        for (double v : buffer_)
            clip.samples.push_back(static_cast<std::int16_t>(std::clamp(v, -1.0, 1.0) * 32000));
        return clip;
    }

  private:
    std::vector<double> buffer_;
};

AudioClip Create() {
    Mix mix(0.32);
    mix.Tone(0.00, 0.14, NoteHz(15), 0.45, 18, 0.4);  // C6
    mix.Tone(0.07, 0.25, NoteHz(22), 0.45, 12, 0.4);  // G6
    return mix.Finish("create");
}

AudioClip Fail() {
    Mix mix(0.34);
    mix.Tone(0.00, 0.16, NoteHz(-10), 0.5, 6, 0.9, NoteHz(-13));
    mix.Tone(0.15, 0.19, NoteHz(-14), 0.5, 8, 0.9, NoteHz(-18));
    return mix.Finish("fail");
}

AudioClip Bow() {
    Mix mix(0.16);
    mix.Pluck(0, 0.16, 330, 0.55, 7);
    mix.Tone(0, 0.05, 900, 0.12, 60, 0, 500);  // the string's snap
    return mix.Finish("bow");
}

// Sixteen beats of a light tune over a bass; every note ends inside the loop, so it repeats seamlessly.
AudioClip Music() {
    constexpr double kBeat = 60.0 / 112;
    // Semitones from A4 per half beat; 99 rests. C major pentatonic.
    constexpr int kMelody[32] = {3, 99, 7, 10, 12, 99, 10, 7,  5, 99, 7,  3, 0, 99, 99, 99,
                                 3, 5,  7, 10, 15, 99, 12, 10, 7, 10, 12, 7, 3, 99, 99, 99};
    constexpr int kBass[8] = {-21, -16, -19, -14, -21, -16, -19, -21};
    Mix mix(16 * kBeat);
    for (int i = 0; i < 32; ++i) {
        if (kMelody[i] == 99) continue;
        mix.Tone(i * kBeat / 2, kBeat * 0.9, NoteHz(kMelody[i]), 0.16, 3.5, 0.25);
    }
    for (int i = 0; i < 8; ++i) {
        mix.Tone(i * 2 * kBeat, 2 * kBeat * 0.95, NoteHz(kBass[i]), 0.2, 1.2, 0.1);
        mix.Pluck(i * 2 * kBeat + kBeat, 0.3, NoteHz(kBass[i] + 24), 0.08, 11 + i);
    }
    return mix.Finish("bgm");
}

}  // namespace

const std::vector<AudioClip>& GameClips() {
    static const std::vector<AudioClip> clips{Create(), Fail(), Bow(), Music()};
    return clips;
}

const AudioClip* FindClip(std::string_view name) {
    for (const AudioClip& clip : GameClips())
        if (clip.name == name) return &clip;
    return nullptr;
}

}  // namespace audio
