#include "platform/sdl/tinted_blend.h"

#include <algorithm>

namespace sdl {

SDL_Surface* Tinted(SDL_Surface* image, Tint tint) {
    SDL_Surface* out = SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_RGBA32, 0);
    if (out == nullptr) return out;
    for (int y = 0; y < out->h; ++y) {
        Uint8* p = static_cast<Uint8*>(out->pixels) + static_cast<std::ptrdiff_t>(y) * out->pitch;
        for (int x = 0; x < out->w; ++x, p += 4) {
            p[0] = static_cast<Uint8>(p[0] * tint.r / 255);
            p[1] = static_cast<Uint8>(p[1] * tint.g / 255);
            p[2] = static_cast<Uint8>(p[2] * tint.b / 255);
            p[3] = static_cast<Uint8>(p[3] * tint.a / 255);
            // As SDL blends a tinted copy: colour times alpha first, each product cut to a whole value.
            if (p[3] < 255) {
                p[0] = static_cast<Uint8>(p[0] * p[3] / 255);
                p[1] = static_cast<Uint8>(p[1] * p[3] / 255);
                p[2] = static_cast<Uint8>(p[2] * p[3] / 255);
            }
        }
    }
    return out;
}

void BlendOver(SDL_Surface* target, const SDL_Surface* tinted, SDL_Point at, const SDL_Rect& clip) {
    const SDL_PixelFormat& f = *target->format;
    if (f.BytesPerPixel != 4) return;
    const int x0 = std::max({at.x, clip.x, 0});
    const int y0 = std::max({at.y, clip.y, 0});
    const int x1 = std::min({at.x + tinted->w, clip.x + clip.w, target->w});
    const int y1 = std::min({at.y + tinted->h, clip.y + clip.h, target->h});
    // Read once: as far as the compiler knows, writing a pixel could change the format.
    const unsigned rShift = f.Rshift;
    const unsigned gShift = f.Gshift;
    const unsigned bShift = f.Bshift;
    const unsigned aShift = f.Ashift;
    const bool keepsAlpha = f.Amask != 0;
    const Uint32 opaque = keepsAlpha ? Uint32{255} << aShift : 0;
    for (int y = y0; y < y1; ++y) {
        const Uint8* s = static_cast<const Uint8*>(tinted->pixels) +
                         static_cast<std::ptrdiff_t>(y - at.y) * tinted->pitch +
                         std::ptrdiff_t{x0 - at.x} * 4;
        Uint32* d = reinterpret_cast<Uint32*>(static_cast<Uint8*>(target->pixels) +
                                              static_cast<std::ptrdiff_t>(y) * target->pitch) +
                    x0;
        for (int x = x0; x < x1; ++x, s += 4, ++d) {
            const unsigned sa = s[3];
            if (sa == 0) continue;
            if (sa == 255) {
                *d = Uint32{s[0]} << rShift | Uint32{s[1]} << gShift | Uint32{s[2]} << bShift | opaque;
                continue;
            }
            const Uint32 p = *d;
            const unsigned rest = 255 - sa;
            const unsigned r = s[0] + rest * ((p >> rShift) & 0xff) / 255;
            const unsigned g = s[1] + rest * ((p >> gShift) & 0xff) / 255;
            const unsigned b = s[2] + rest * ((p >> bShift) & 0xff) / 255;
            Uint32 out = r << rShift | g << gShift | b << bShift;
            if (keepsAlpha) out |= (sa + rest * ((p >> aShift) & 0xff) / 255) << aShift;
            *d = out;
        }
    }
}

}  // namespace sdl
