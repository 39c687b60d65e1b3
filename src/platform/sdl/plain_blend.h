// Pictures with straight alpha laid over a software canvas as SDL's own blitter lays them, but a whole
// row at a time with wider vectors and without the renderer's work per copy. SDL blends with one of two
// sums, picked by the pair of layouts and by the processor; which one this machine's SDL uses is found
// once per pair by trying it, and where neither matches, SDL keeps drawing.
#pragma once

#include <SDL.h>

namespace sdl {

enum class PlainSums {
    None,    // neither: let SDL draw
    Halves,  // each channel's share of the picture and of the canvas cut to whole values apart
    Toward,  // the canvas moved towards the picture by the cut share of their difference
};

// How SDL blends a picture in `sourceFormat` over a canvas in `targetFormat` (32 bits a pixel each),
// once the picture is in BlendFormat(targetFormat).
PlainSums SumsFor(Uint32 sourceFormat, Uint32 targetFormat);

// Lays `image`, in BlendFormat(target's format), over the target at `at`, inside `clip`.
void BlendPlain(PlainSums sums, SDL_Surface* target, const SDL_Surface* image, SDL_Point at,
                const SDL_Rect& clip);

// Copies an opaque `image` in the target's own format at `at`, inside `clip`.
void CopyPlain(SDL_Surface* target, const SDL_Surface* image, SDL_Point at, const SDL_Rect& clip);

// Lays a colour with straight alpha over `r` of the target as SDL's software renderer blends a filled
// rectangle; false when this SDL blends fills over the target's layout another way, and SDL must fill it.
bool BlendFill(SDL_Surface* target, const SDL_Rect& r, SDL_Color colour);

// Sets every pixel of `r` to `pixel` (in the target's format), as SDL's fill does, but through the cache:
// SDL's fill streams past it, so the pictures laid over the fill next would read it back from memory.
void FillPlain(SDL_Surface* target, const SDL_Rect& r, Uint32 pixel);

}  // namespace sdl
