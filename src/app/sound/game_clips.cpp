/*
 * Renders the game's sounds from tones and plucks and offers them to the audio layer through a
 * lookup by name. A catalogue entry pairs a clip's length with the function that makes its
 * samples, so finding a clip renders nothing. Each length constant serves both the entry and the
 * mix, which keeps the two in step.
 */
#include "app/sound/game_clips.h"

#include <vector>

#include "platform/audio/synth.h"

namespace sound {

namespace {

using audio::AudioClip;
using audio::Mix;
using audio::NoteHz;
using Samples = std::vector<std::int16_t>;

constexpr double kCreateSeconds = 0.32;
constexpr double kFailSeconds = 0.34;
constexpr double kBowSeconds = 0.16;
// 112 beats a minute, about 0.536 s each, which makes the 16-beat loop about 8.57 s long.
constexpr double kBeat = 60.0 / 112;
constexpr double kMusicSeconds = 16 * kBeat;

Samples Create() {
    Mix mix(kCreateSeconds);
    mix.Tone(0.00, 0.14, NoteHz(15), 0.45, 18, 0.4);  // C6
    // Starts while the first note still sounds and ends at 0.07 + 0.25 = 0.32 s, exactly the
    // clip's length.
    mix.Tone(0.07, 0.25, NoteHz(22), 0.45, 12, 0.4);  // G6
    return mix.Finish();
}

Samples Fail() {
    Mix mix(kFailSeconds);
    mix.Tone(0.00, 0.16, NoteHz(-10), 0.5, 6, 0.9, NoteHz(-13));
    mix.Tone(0.15, 0.19, NoteHz(-14), 0.5, 8, 0.9, NoteHz(-18));
    return mix.Finish();
}

Samples Bow() {
    Mix mix(kBowSeconds);
    mix.Pluck(0, 0.16, 330, 0.55, 7);
    mix.Tone(0, 0.05, 900, 0.12, 60, 0, 500);  // the string's snap
    return mix.Finish();
}

// Sixteen beats of a light tune over a bass; every note ends inside the loop, so it repeats seamlessly.
Samples Music() {
    // Semitones from A4 per half beat; 99 rests. C major pentatonic.
    constexpr int kMelody[32] = {3, 99, 7, 10, 12, 99, 10, 7,  5, 99, 7,  3, 0, 99, 99, 99,
                                 3, 5,  7, 10, 15, 99, 12, 10, 7, 10, 12, 7, 3, 99, 99, 99};
    constexpr int kBass[8] = {-21, -16, -19, -14, -21, -16, -19, -21};
    Mix mix(kMusicSeconds);
    for (int i = 0; i < 32; ++i) {
        if (kMelody[i] == 99) continue;
        // Notes start half a beat apart but last 0.9 beat, so neighbours overlap. One in the last
        // slot would end at beat 16.4, past the loop, so that slot must stay a rest.
        mix.Tone(i * kBeat / 2, kBeat * 0.9, NoteHz(kMelody[i]), 0.16, 3.5, 0.25);
    }
    for (int i = 0; i < 8; ++i) {
        mix.Tone(i * 2 * kBeat, 2 * kBeat * 0.95, NoteHz(kBass[i]), 0.2, 1.2, 0.1);
        // Two octaves above the bass note and one beat after it.
        mix.Pluck(i * 2 * kBeat + kBeat, 0.3, NoteHz(kBass[i] + 24), 0.08, 11 + i);
    }
    return mix.Finish();
}

}  // namespace

const AudioClip* FindGameClip(std::string_view name) {
    // Built once and kept, so the returned pointers stay valid between calls.
    static const std::vector<AudioClip> clips{
        {"create", audio::FramesOf(kCreateSeconds), &Create},
        {"fail", audio::FramesOf(kFailSeconds), &Fail},
        {"bow", audio::FramesOf(kBowSeconds), &Bow},
        {"bgm", audio::FramesOf(kMusicSeconds), &Music},
    };
    for (const AudioClip& clip : clips)
        if (clip.name == name) return &clip;
    return nullptr;
}

void InstallGameClips() {
    audio::SetClipCatalogue(&FindGameClip);
}

}  // namespace sound
