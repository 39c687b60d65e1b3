/*
 * Keeps the one installed backend in a function-local static, silent from first use; installing
 * another destroys it, so references from Backend() must not outlive that.
 */
#include "platform/audio/audio_backend.h"

namespace audio {

namespace {

std::unique_ptr<AudioBackend>& Installed() {
    static std::unique_ptr<AudioBackend> backend = std::make_unique<SilentBackend>();
    return backend;
}

}  // namespace

AudioBackend& Backend() {
    return *Installed();
}

void SetBackend(std::unique_ptr<AudioBackend> backend) {
    Installed() = backend ? std::move(backend) : std::make_unique<SilentBackend>();
}

}  // namespace audio
