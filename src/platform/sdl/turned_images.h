// Turned and flipped images made once by a software renderer of their own and kept, so that drawing one
// is a single blend instead of SDL turning it again on every draw. The picture is SDL's own, to the bit.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <tuple>
#include <unordered_map>

#include "platform/sdl/key_hash.h"
#include "platform/sdl/plain_blend.h"

namespace sdl {

class TurnedImages {
  public:
    TurnedImages() = default;
    TurnedImages(const TurnedImages&) = delete;
    TurnedImages& operator=(const TurnedImages&) = delete;
    ~TurnedImages();

    // The named picture as SDL_RenderCopyExF draws it into `dest` (not beyond its top or left edge),
    // turned by `angle` (SDL's degrees) and flipped; `offset` places it from the dest's whole-pixel corner.
    // `format` is the pixel format of the texture it is drawn from, `targetFormat` that of the canvas it
    // is laid on. Null when it cannot be made.
    struct Turned {
        SDL_Surface* image = nullptr;
        SDL_Point offset{};
        PlainSums sums = PlainSums::None;  // how it is laid; by SDL where none
    };
    Turned Image(const std::string& name, Uint32 format, Uint32 targetFormat, const SDL_FRect& dest,
                 float angle, int flip);

    // Draws a turned image over the software renderer's target as the renderer itself would.
    static void Lay(SDL_Surface* target, const Turned& turned, const SDL_FRect& dest, const SDL_Rect& clip);

    // Gives back what has not been drawn for a while; once a frame.
    void EndFrame();

  private:
    struct Entry {
        Turned turned;
        std::int64_t lastUsed = 0;
    };
    using Key = std::tuple<std::string, float, float, float, int, Uint32>;
    // The picture's colours made opaque, and its alpha as opaque colours, on the scratch renderer.
    struct Channels {
        SDL_Texture* colours = nullptr;
        SDL_Texture* alphas = nullptr;
    };

    Turned Make(const std::string& name, Uint32 format, Uint32 targetFormat, const SDL_FRect& dest,
                float angle, int flip);
    bool ScratchOf(int w, int h);
    const Channels* ChannelsOf(const std::string& name, int w, int h);
    void FreeScratch();

    std::unordered_map<Key, Entry, KeyHash> entries_;
    std::int64_t frame_ = 0;
    // Where pictures are turned: kept, as making a renderer costs more than turning a picture.
    SDL_Surface* scratch_ = nullptr;
    SDL_Renderer* scratchRenderer_ = nullptr;
    std::unordered_map<std::tuple<std::string, int, int>, Channels, KeyHash> channels_;  // by name and size
};

}  // namespace sdl
