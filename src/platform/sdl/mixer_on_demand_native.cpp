// The mixer's functions, defined here so that SDL_mixer (and the decoders and synthesizers behind
// it) is loaded when a window opens its audio, never in a headless run. Each forwards to the
// library's own function; without the library, opening the audio fails with the reason, as a
// missing sound device would. A mixer function that is not defined here links the library at
// start again, which the launch test notices.
#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/app/on_demand_library.h"

namespace {

app::OnDemandLibrary& Mixer() {
    static app::OnDemandLibrary library("libSDL2_mixer-2.0.so.0");
    return library;
}

// The library's function of the same name as the one being defined, looked up once.
#define ZIBBET_MIXER_REAL(name) static auto* const real = Mixer().Function<decltype(name)>(#name)

}  // namespace

int Mix_OpenAudio(int frequency, Uint16 format, int channels, int chunksize) {
    ZIBBET_MIXER_REAL(Mix_OpenAudio);
    if (real == nullptr)
        return SDL_SetError("the sound mixer library cannot be loaded: %s", Mixer().Error().c_str());
    return real(frequency, format, channels, chunksize);
}

int Mix_QuerySpec(int* frequency, Uint16* format, int* channels) {
    ZIBBET_MIXER_REAL(Mix_QuerySpec);
    return real != nullptr ? real(frequency, format, channels) : 0;
}

int Mix_AllocateChannels(int count) {
    ZIBBET_MIXER_REAL(Mix_AllocateChannels);
    return real != nullptr ? real(count) : 0;
}

Mix_Chunk* Mix_QuickLoad_RAW(Uint8* samples, Uint32 length) {
    ZIBBET_MIXER_REAL(Mix_QuickLoad_RAW);
    return real != nullptr ? real(samples, length) : nullptr;
}

void Mix_FreeChunk(Mix_Chunk* chunk) {
    ZIBBET_MIXER_REAL(Mix_FreeChunk);
    if (real != nullptr) real(chunk);
}

int Mix_PlayChannel(int channel, Mix_Chunk* chunk, int loops) {
    ZIBBET_MIXER_REAL(Mix_PlayChannel);
    return real != nullptr ? real(channel, chunk, loops) : -1;
}

int Mix_Volume(int channel, int volume) {
    ZIBBET_MIXER_REAL(Mix_Volume);
    return real != nullptr ? real(channel, volume) : 0;
}

int Mix_HaltChannel(int channel) {
    ZIBBET_MIXER_REAL(Mix_HaltChannel);
    return real != nullptr ? real(channel) : 0;
}

void Mix_Pause(int channel) {
    ZIBBET_MIXER_REAL(Mix_Pause);
    if (real != nullptr) real(channel);
}

void Mix_Resume(int channel) {
    ZIBBET_MIXER_REAL(Mix_Resume);
    if (real != nullptr) real(channel);
}

void Mix_CloseAudio() {
    ZIBBET_MIXER_REAL(Mix_CloseAudio);
    if (real != nullptr) real();
}

void Mix_Quit() {
    ZIBBET_MIXER_REAL(Mix_Quit);
    if (real != nullptr) real();
}
