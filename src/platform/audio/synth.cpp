/*
 * Adds tones and plucked strings as doubles into one buffer of fixed length, which Finish turns
 * into 16-bit samples. Overlapping sounds simply sum, so the level is limited only at the end, and
 * whatever runs past the buffer is cut off.
 */
#include "platform/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace audio {

namespace {

constexpr double kTau = 2 * std::numbers::pi;

}  // namespace

double NoteHz(int semitonesFromA4) {
    // Twelve semitones double the frequency: 12 gives 880 Hz and -12 gives 220 Hz.
    return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0);
}

std::size_t FramesOf(double seconds) {
    return static_cast<std::size_t>(seconds * kSynthRate);
}

Mix::Mix(double seconds) : buffer_(FramesOf(seconds), 0.0) {}

void Mix::Tone(double start, double length, double hz, double level, double decay, double bright,
               double glideTo) {
    const auto first = static_cast<std::size_t>(start * kSynthRate);
    const auto count = static_cast<std::size_t>(length * kSynthRate);
    double phase = 0;
    for (std::size_t i = 0; i < count && first + i < buffer_.size(); ++i) {
        const double t = static_cast<double>(i) / kSynthRate;
        const double f = glideTo > 0 ? hz + (glideTo - hz) * t / length : hz;
        // The phase is summed sample by sample, not computed as f * t, so a glide changes the
        // pitch without a jump in the wave.
        phase += kTau * f / kSynthRate;
        const double attack = std::min(1.0, t / 0.004);
        const double release = std::min(1.0, (length - t) / 0.01);  // no click at the end
        const double env = attack * release * std::exp(-t * decay);
        const double wave =
            std::sin(phase) + bright * std::sin(2 * phase) / 2 + bright * std::sin(3 * phase) / 4;
        buffer_[first + i] += level * env * wave;
    }
}

void Mix::Pluck(double start, double length, double hz, double level, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> noise(-1, 1);
    // The line holds one period, so its length sets the pitch, in whole samples: 44100 / 440 is
    // cut to 100.
    std::vector<double> line(static_cast<std::size_t>(kSynthRate / hz));
    for (double& v : line) v = noise(random);
    const auto first = static_cast<std::size_t>(start * kSynthRate);
    const auto count = static_cast<std::size_t>(length * kSynthRate);
    for (std::size_t i = 0; i < count && first + i < buffer_.size(); ++i) {
        const std::size_t k = i % line.size();
        const double out = line[k];
        // Averaging with the next sample dulls the noise on each pass round the line, and 0.498 in
        // place of 0.5 takes off another 0.4 % of the level.
        line[k] = 0.498 * (line[k] + line[(k + 1) % line.size()]);
        const double attack = std::min(1.0, static_cast<double>(i) / kSynthRate / 0.002);
        const double release = std::min(1.0, (static_cast<double>(count - i) / kSynthRate) / 0.01);
        buffer_[first + i] += level * out * attack * release;
    }
}

std::vector<std::int16_t> Mix::Finish() const {
    std::vector<std::int16_t> samples;
    samples.reserve(buffer_.size());
    // Clamping first keeps loud overlaps from overflowing: a sum of 1.5 becomes 32000, within the
    // 16-bit limit of 32767.
    for (double v : buffer_) samples.push_back(static_cast<std::int16_t>(std::clamp(v, -1.0, 1.0) * 32000));
    return samples;
}

}  // namespace audio
