#include "platform/sdl/tinted_blend.h"

#include <algorithm>

namespace sdl {

SDL_Surface* Tinted(SDL_Surface* image, Tint tint) {
    SDL_Surface* out = SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_RGBA32, 0);
    if (out == nullptr || tint.White()) return out;
    for (int y = 0; y < out->h; ++y) {
        Uint8* p = static_cast<Uint8*>(out->pixels) + static_cast<std::ptrdiff_t>(y) * out->pitch;
        for (int x = 0; x < out->w; ++x, p += 4) {
            p[0] = static_cast<Uint8>(p[0] * tint.r / 255);
            p[1] = static_cast<Uint8>(p[1] * tint.g / 255);
            p[2] = static_cast<Uint8>(p[2] * tint.b / 255);
            p[3] = static_cast<Uint8>(p[3] * tint.a / 255);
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
    const bool keepsAlpha = f.Amask != 0;
    for (int y = y0; y < y1; ++y) {
        const Uint8* s = static_cast<const Uint8*>(tinted->pixels) +
                         static_cast<std::ptrdiff_t>(y - at.y) * tinted->pitch +
                         std::ptrdiff_t{x0 - at.x} * 4;
        Uint32* d = reinterpret_cast<Uint32*>(static_cast<Uint8*>(target->pixels) +
                                              static_cast<std::ptrdiff_t>(y) * target->pitch) +
                    x0;
        for (int x = x0; x < x1; ++x, s += 4, ++d) {
            unsigned sa = s[3];
            if (sa == 0) continue;
            unsigned sr = s[0];
            unsigned sg = s[1];
            unsigned sb = s[2];
            // As SDL blends a tinted copy: colour times alpha first, each product cut to a whole value.
            if (sa < 255) {
                sr = sr * sa / 255;
                sg = sg * sa / 255;
                sb = sb * sa / 255;
            }
            const Uint32 p = *d;
            const unsigned rest = 255 - sa;
            const unsigned r = sr + rest * ((p & f.Rmask) >> f.Rshift) / 255;
            const unsigned g = sg + rest * ((p & f.Gmask) >> f.Gshift) / 255;
            const unsigned b = sb + rest * ((p & f.Bmask) >> f.Bshift) / 255;
            Uint32 out = r << f.Rshift | g << f.Gshift | b << f.Bshift;
            if (keepsAlpha) out |= (sa + rest * ((p & f.Amask) >> f.Ashift) / 255) << f.Ashift;
            *d = out;
        }
    }
}

}  // namespace sdl
