// Pictures of parts of the kept picture, remembered by what was drawn there, so a part that goes back to
// a look it had before (units that swell as they shoot and shrink again) is copied instead of redrawn.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/sdl/frame_match.h"

namespace sdl {

class RegionMemo {
  public:
    // Everything drawn inside a rectangle, in drawing order: the same looks over the same rectangle give
    // the same pixels.
    using Looks = std::vector<const Drawn*>;

    struct Picture {
        PixelRect rect;
        std::vector<Look> looks;
        std::vector<Uint32> pixels;
        std::int64_t lastUsed = 0;
    };

    // The remembered pixels of `r` drawn with `looks`, or null; what is found in a frame is kept
    // through it.
    const Picture* Find(const PixelRect& r, const Looks& looks);
    // Copies a remembered picture into each of `targets` (32 bits a pixel, as the remembered ones); false
    // when one is too small for it.
    static bool Put(const Picture& picture, std::initializer_list<SDL_Surface*> targets);
    // Remembers the pixels of `r` in `from`, drawn with `looks`.
    void Keep(const PixelRect& r, const Looks& looks, const SDL_Surface* from);
    // Once a frame: forgets what has not been used for a while.
    void EndFrame();
    void Clear();

  private:
    static std::size_t KeyOf(const PixelRect& r, const Looks& looks);
    Picture* Find(std::size_t key, const PixelRect& r, const Looks& looks);
    void Forget(std::int64_t unusedFor);
    void MakeRoom(std::size_t bytes);

    std::unordered_multimap<std::size_t, Picture> entries_;
    std::size_t bytes_ = 0;
    std::int64_t frame_ = 0;
};

}  // namespace sdl
