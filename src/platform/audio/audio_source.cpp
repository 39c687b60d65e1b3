/*
 * Plays a named clip through the current backend and works out from the clip's length when it
 * ends, without asking the device. Play ends the old voice before it looks up the new clip, so an
 * unknown name leaves the source silent.
 */
#include "platform/audio/audio_source.h"

#include <cmath>
#include <iostream>
#include <set>

#include "platform/audio/clip_log.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"

namespace audio {

namespace {

void ReportUnknownClip(const std::string& name) {
    static std::set<std::string> reported;
    if (reported.insert(name).second)
        std::cerr << "sound clip \"" << name << "\" does not exist; nothing plays\n";
}

}  // namespace

AudioSource::~AudioSource() {
    if (voice_ != 0) Backend().Stop(voice_);
}

void AudioSource::Play() {
    Stop();
    const AudioClip* found = FindClip(clip);
    if (found == nullptr) {
        ReportUnknownClip(clip);
        return;
    }
    const float rate = pitch > 0.01f ? pitch : 0.01f;
    voice_ = Backend().Play(*found, rate, volume, loop);
    // Kept apart from the voice, which stays 0 on the silent backend while the clip still counts
    // as playing.
    playing_ = true;
    ++playCount_;
    lastPlayed_ = clip;
    NoteClipStarted(GetScene(), clip);
    // At pitch 2 a clip of 3 seconds is over after 1.5.
    endsAt_ = GetScene().RealTicks() + engine::SecondsToTicks(found->Seconds() / rate);
}

void AudioSource::Stop() {
    if (voice_ != 0) Backend().Stop(voice_);
    voice_ = 0;
    playing_ = false;
}

bool AudioSource::IsPlaying() const {
    return playing_ && (loop || GetScene().RealTicks() < endsAt_);
}

}  // namespace audio
