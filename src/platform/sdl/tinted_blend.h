// Tinting done once instead of on every draw, with SDL's own sums, so the picture is the one SDL's
// software renderer draws when it tints while copying.
#pragma once

#include <SDL.h>

namespace sdl {

struct Tint {
    Uint8 r = 255;
    Uint8 g = 255;
    Uint8 b = 255;
    Uint8 a = 255;
    bool White() const { return r == 255 && g == 255 && b == 255 && a == 255; }
    Uint32 Packed() const { return Uint32(r) << 24 | Uint32(g) << 16 | Uint32(b) << 8 | a; }
};

// The layout a picture takes to be laid over a target of `targetFormat` (32 bits a pixel) byte for
// byte: the target's own, with an alpha channel where the target has none.
Uint32 BlendFormat(Uint32 targetFormat);

// A copy of `image` in BlendFormat(targetFormat) with the tint multiplied in, and then its alpha, ready
// for BlendOver; null when it cannot be made.
SDL_Surface* Tinted(SDL_Surface* image, Tint tint, Uint32 targetFormat);

// Lays an image made by Tinted for the target's format over it at `at` (the image's size), inside `clip`.
void BlendOver(SDL_Surface* target, const SDL_Surface* tinted, SDL_Point at, const SDL_Rect& clip);

}  // namespace sdl
