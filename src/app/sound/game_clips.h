// What the game's sounds are: "create" and "fail" for the interface, "bow" for a shot, "bgm" the
// looping music; each is synthesized when a sound device first plays it.
#pragma once

#include <string_view>

#include "platform/audio/audio_clip.h"

namespace sound {

const audio::AudioClip* FindGameClip(std::string_view name);
// Makes the game's clips the ones audio sources play.
void InstallGameClips();

}  // namespace sound
