#include "platform/audio/audio_clip.h"

namespace audio {

namespace {

ClipCatalogue catalogue = nullptr;

}  // namespace

const std::vector<std::int16_t>& AudioClip::Samples() const {
    if (!synthesized_) {
        samples_ = synthesis_();
        // Whatever the synthesis made, the clip keeps the length it announced.
        samples_.resize(frames_);
        synthesized_ = true;
    }
    return samples_;
}

void SetClipCatalogue(ClipCatalogue clips) {
    catalogue = clips;
}

const AudioClip* FindClip(std::string_view name) {
    return catalogue != nullptr ? catalogue(name) : nullptr;
}

}  // namespace audio
