// The game's pictures resampled once to the size they are drawn at, with the tint multiplied in, so a
// software frame copies pixels one to one instead of stretching and tinting them on every draw.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "platform/sdl/key_hash.h"
#include "platform/sdl/plain_blend.h"
#include "platform/sdl/tinted_blend.h"

namespace sdl {

// Tinted images are laid by BlendOver, untinted ones by CopyPlain or BlendPlain, or else drawn by SDL
// from a texture.
struct Resampled {
    SDL_Texture* texture = nullptr;
    SDL_Surface* tinted = nullptr;
    SDL_Surface* plain = nullptr;
    bool opaque = false;  // `plain` is copied
    PlainSums sums = PlainSums::None;
    SDL_Rect solid{};  // a part of the image that hides whatever is beneath it; may be empty
};

class ImageCache {
  public:
    explicit ImageCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ImageCache(const ImageCache&) = delete;
    ImageCache& operator=(const ImageCache&) = delete;
    ~ImageCache();

    // The image resampled to w x h and tinted, for a target of `targetFormat`; an untinted one is drawn
    // without blending when no pixel lets anything show through, and then kept in the target's own
    // format, so drawing it is a plain copy. Both null when it cannot be made.
    Resampled Image(const std::string& name, int w, int h, Tint tint, Uint32 targetFormat);
    // Parts of a picture, each stretched from `source` to `dest` (whole pixels inside a w x h image)
    // exactly as the software renderer stretches it, and cut by `clip` when `cut` is set: a stretch cut
    // by a clip samples its picture differently from one cut afterwards.
    struct Piece {
        SDL_Rect source;
        SDL_Rect dest;
        bool cut = false;
    };
    Resampled Pieced(const std::string& name, const std::vector<Piece>& pieces, int w, int h,
                     const SDL_Rect& clip, Tint tint, Uint32 targetFormat);
    // Gives back what has not been drawn for a while; once a frame.
    void EndFrame();

  private:
    struct Entry {
        Resampled image;
        std::int64_t lastUsed = 0;
    };
    using Key = std::tuple<std::string, int, int, std::uint32_t, Uint32>;
    using PiecedKey = std::tuple<std::string, std::vector<int>, std::uint32_t, Uint32>;

    template <typename K>
    void Prune(std::unordered_map<K, Entry, KeyHash>& entries);

    static void Free(Entry& entry);
    Resampled Untinted(SDL_Surface* image, bool opaque, Uint32 targetFormat) const;

    SDL_Renderer* renderer_;
    std::unordered_map<Key, Entry, KeyHash> entries_;
    std::unordered_map<PiecedKey, Entry, KeyHash> pieced_;
    std::int64_t frame_ = 0;
};

}  // namespace sdl
