/*
 * Prepares tinted pictures in the target's channel layout and lays them over it. BlendFormat picks
 * the layout, Tinted converts a copy to it and multiplies in the tint and then the alpha, and
 * BlendOver clips that copy and hands it row by row to OverRow. Doing the multiplying beforehand
 * means a picture drawn many times pays for it once.
 */
#include "platform/sdl/tinted_blend.h"

#include <algorithm>

#include "platform/sdl/blend_rows.h"

namespace sdl {

namespace {

// Where a channel of `shift` lies among a pixel's four bytes in memory.
int ByteOf(int shift) {
    // The shift counts from the lowest bit, which comes first in memory only on little-endian
    // machines: shift 16 is byte 2 there and byte 1 on big-endian ones.
    return SDL_BYTEORDER == SDL_LIL_ENDIAN ? shift / 8 : 3 - shift / 8;
}

}  // namespace

Uint32 BlendFormat(Uint32 targetFormat) {
    int bits = 0;
    Uint32 r = 0;
    Uint32 g = 0;
    Uint32 b = 0;
    Uint32 a = 0;
    if (SDL_PixelFormatEnumToMasks(targetFormat, &bits, &r, &g, &b, &a) == SDL_FALSE || bits < 24)
        return SDL_PIXELFORMAT_ARGB8888;
    // The bits no colour uses become the alpha: XRGB8888 leaves 0xff000000 free, which gives
    // ARGB8888.
    if (a == 0) a = ~(r | g | b);
    const Uint32 format = SDL_MasksToPixelFormatEnum(32, r, g, b, a);
    return format != SDL_PIXELFORMAT_UNKNOWN ? format : Uint32{SDL_PIXELFORMAT_ARGB8888};
}

SDL_Surface* Tinted(SDL_Surface* image, Tint tint, Uint32 targetFormat) {
    SDL_Surface* out = SDL_ConvertSurfaceFormat(image, BlendFormat(targetFormat), 0);
    if (out == nullptr) return out;
    const SDL_PixelFormat& f = *out->format;
    const int r = ByteOf(f.Rshift);
    const int g = ByteOf(f.Gshift);
    const int b = ByteOf(f.Bshift);
    const int a = ByteOf(f.Ashift);
    for (int y = 0; y < out->h; ++y) {
        Uint8* p = static_cast<Uint8*>(out->pixels) + static_cast<std::ptrdiff_t>(y) * out->pitch;
        for (int x = 0; x < out->w; ++x, p += 4) {
            // Division cuts down, so the order of the steps shows in the result: red 200 under
            // tint 128 gives 100, and at alpha 128 the step below makes that 50.
            p[r] = static_cast<Uint8>(p[r] * tint.r / 255);
            p[g] = static_cast<Uint8>(p[g] * tint.g / 255);
            p[b] = static_cast<Uint8>(p[b] * tint.b / 255);
            p[a] = static_cast<Uint8>(p[a] * tint.a / 255);
            // As SDL blends a tinted copy: colour times alpha first, each product cut to a whole value.
            if (p[a] < 255) {
                p[r] = static_cast<Uint8>(p[r] * p[a] / 255);
                p[g] = static_cast<Uint8>(p[g] * p[a] / 255);
                p[b] = static_cast<Uint8>(p[b] * p[a] / 255);
            }
        }
    }
    return out;
}

void BlendOver(SDL_Surface* target, const SDL_Surface* tinted, SDL_Point at, const SDL_Rect& clip) {
    const SDL_PixelFormat& t = *target->format;
    const SDL_PixelFormat& i = *tinted->format;
    // Pixels are combined as whole words, so the colours must sit at the same shifts; otherwise
    // nothing is drawn. Alpha is not compared, as the target may have none.
    if (t.BytesPerPixel != 4 || i.BytesPerPixel != 4 || t.Rshift != i.Rshift || t.Gshift != i.Gshift ||
        t.Bshift != i.Bshift)
        return;
    // The overlap of picture, clip and target. A 20 wide picture at x -5 covers columns 0 to 14,
    // and its rows are read from column 5.
    const int x0 = std::max({at.x, clip.x, 0});
    const int y0 = std::max({at.y, clip.y, 0});
    const int x1 = std::min({at.x + tinted->w, clip.x + clip.w, target->w});
    const int y1 = std::min({at.y + tinted->h, clip.y + clip.h, target->h});
    const unsigned alpha = i.Ashift;
    for (int y = y0; y < y1; ++y) {
        const Uint32* s =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(tinted->pixels) +
                                            static_cast<std::ptrdiff_t>(y - at.y) * tinted->pitch) +
            (x0 - at.x);
        Uint32* d = reinterpret_cast<Uint32*>(static_cast<Uint8*>(target->pixels) +
                                              static_cast<std::ptrdiff_t>(y) * target->pitch) +
                    x0;
        OverRow(d, s, x1 - x0, alpha);
    }
}

}  // namespace sdl
