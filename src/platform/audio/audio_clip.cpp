#include "platform/audio/audio_clip.h"

namespace audio {

namespace {

ClipCatalogue catalogue = nullptr;

}  // namespace

void SetClipCatalogue(ClipCatalogue clips) {
    catalogue = clips;
}

const AudioClip* FindClip(std::string_view name) {
    return catalogue != nullptr ? catalogue(name) : nullptr;
}

}  // namespace audio
