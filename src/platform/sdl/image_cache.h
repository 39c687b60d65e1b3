// The game's pictures resampled once to the size they are drawn at, with the tint multiplied in, so a
// software frame copies pixels one to one instead of stretching and tinting them on every draw.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <string>
#include <tuple>

#include "platform/sdl/tinted_blend.h"

namespace sdl {

// Untinted images are textures; tinted ones are images for BlendOver.
struct Resampled {
    SDL_Texture* texture = nullptr;
    SDL_Surface* tinted = nullptr;
};

class ImageCache {
  public:
    explicit ImageCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ImageCache(const ImageCache&) = delete;
    ImageCache& operator=(const ImageCache&) = delete;
    ~ImageCache();

    // The image resampled to w x h and tinted; an untinted one is drawn without blending when no pixel
    // lets anything show through. Both null when it cannot be made.
    Resampled Image(const std::string& name, int w, int h, Tint tint);
    // Gives back what has not been drawn for a while; once a frame.
    void EndFrame();

  private:
    struct Entry {
        Resampled image;
        std::int64_t lastUsed = 0;
    };
    using Key = std::tuple<std::string, int, int, std::uint32_t>;

    static void Free(Entry& entry);

    SDL_Renderer* renderer_;
    std::map<Key, Entry> entries_;
    std::int64_t frame_ = 0;
};

}  // namespace sdl
