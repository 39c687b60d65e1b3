/*
 * Plays clips as voices on SDL2_mixer channels. Play fetches a chunk already resampled to the
 * device's rate and the wanted pitch, starts it on a free channel and returns an id that packs a
 * serial number together with the channel. Stop takes that id apart and halts the channel only if
 * the serial still matches. Chunks stay cached until the backend is destroyed, because the mixer
 * reads their samples in place while they sound.
 */
#include "platform/sdl/mixer_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string_view>
#include <utility>
#include <vector>

namespace sdl {

namespace {

// Also the base of the voice ids: Play multiplies by it and Stop divides by it, so both must use
// the same value.
constexpr int kChannels = 32;

// A clip resampled for the device at one pitch; the mixer reads the samples in place.
struct Chunk {
    std::vector<Sint16> samples;
    Mix_Chunk* chunk = nullptr;
};

}  // namespace

struct MixerBackend::Impl {
    int frequency = 44100;
    int outChannels = 2;
    std::map<std::pair<const audio::AudioClip*, int>, Chunk> chunks;  // by clip and pitch in hundredths
    // The serial of the voice last started on each channel; 0 once Stop has halted it. A voice
    // that ends by itself leaves its serial until the channel is used again.
    std::uint64_t serial[kChannels] = {};
    std::uint64_t nextSerial = 1;

    // Channels are halted before their chunks are freed, and the sample vectors go last, when the
    // members are destroyed after this body.
    ~Impl() {
        Mix_HaltChannel(-1);
        for (auto& [key, c] : chunks) Mix_FreeChunk(c.chunk);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    // Pitch is rounded to hundredths, so 1.0 and 1.004 share one chunk. With a 22050 Hz clip at
    // pitch 1.0 on a 44100 Hz device, step is 0.5 and 1000 samples become 2000 frames. The clip
    // must not be empty, which Play checks first.
    Mix_Chunk* ChunkFor(const audio::AudioClip& clip, float pitch) {
        const int hundredths = static_cast<int>(std::lround(pitch * 100));
        const auto key = std::make_pair(&clip, hundredths);
        if (auto it = chunks.find(key); it != chunks.end()) return it->second.chunk;
        // Linear interpolation is enough for short effects and a soft tune.
        const double step = static_cast<double>(clip.sampleRate) * hundredths / 100.0 / frequency;
        const std::vector<std::int16_t>& samples = clip.Samples();
        const auto frames = static_cast<std::size_t>(static_cast<double>(samples.size()) / step);
        Chunk c;
        c.samples.reserve(frames * outChannels);
        for (std::size_t i = 0; i < frames; ++i) {
            const double at = static_cast<double>(i) * step;
            const auto k = static_cast<std::size_t>(at);
            const double frac = at - static_cast<double>(k);
            // Both indices are held to the last sample, so the end of the clip repeats it instead
            // of reading past it.
            const double a = samples[std::min(k, samples.size() - 1)];
            const double b = samples[std::min(k + 1, samples.size() - 1)];
            const auto v = static_cast<Sint16>(a + (b - a) * frac);
            for (int ch = 0; ch < outChannels; ++ch) c.samples.push_back(v);
        }
        // The chunk points into the vector's buffer. Moving the vector into the map keeps that
        // buffer, but growing it afterwards would leave the mixer with a stale pointer.
        c.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(c.samples.data()),
                                    static_cast<Uint32>(c.samples.size() * sizeof(Sint16)));
        return chunks.emplace(key, std::move(c)).first->second.chunk;
    }
};

std::unique_ptr<MixerBackend> MixerBackend::Open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    // ALSA with no card would only fill the console with its own complaints when opened.
    if (SDL_GetNumAudioDevices(0) == 0 && std::string_view(SDL_GetCurrentAudioDriver()) == "alsa") {
        error = "no sound card found";
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<MixerBackend> backend(new MixerBackend);
    backend->impl_ = std::make_unique<Impl>();
    Uint16 format = 0;
    // The device may open with another rate or channel count than requested, and ChunkFor has to
    // resample for the real ones.
    Mix_QuerySpec(&backend->impl_->frequency, &format, &backend->impl_->outChannels);
    Mix_AllocateChannels(kChannels);
    return backend;
}

MixerBackend::~MixerBackend() = default;

audio::VoiceId MixerBackend::Play(const audio::AudioClip& clip, float pitch, float volume, bool loop) {
    if (clip.Samples().empty()) return 0;
    Mix_Chunk* chunk = impl_->ChunkFor(clip, pitch);
    if (chunk == nullptr) return 0;
    // Channel -1 asks for the first free one; when all are busy the call fails and the sound is
    // dropped with id 0.
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= kChannels) return 0;
    Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    impl_->serial[channel] = impl_->nextSerial++;
    // Serial 5 on channel 3 gives 5 * 32 + 3 = 163, which Stop splits back into 163 / 32 = 5 and
    // 163 % 32 = 3. Serials start at 1, so a started voice does not get the id 0.
    return impl_->serial[channel] * kChannels + static_cast<audio::VoiceId>(channel);
}

void MixerBackend::Stop(audio::VoiceId voice) {
    if (voice == 0) return;
    const auto channel = static_cast<int>(voice % kChannels);
    // The channel may since carry another voice; only the one asked for is stopped.
    if (impl_->serial[channel] == voice / kChannels) {
        Mix_HaltChannel(channel);
        impl_->serial[channel] = 0;
    }
}

void MixerBackend::SetPaused(bool paused) {
    if (paused)
        Mix_Pause(-1);
    else
        Mix_Resume(-1);
}

}  // namespace sdl
