/*
 * Writes images and fills straight into a surface's pixels with results meant to equal SDL's own.
 * Before a shortcut is used for a pixel format, a probe draws test patterns with SDL and with the
 * code here and compares them. SumsFor and BlendFill remember the outcome in static maps, so each
 * format or pair is tested once. Pixels are handled as 32-bit values, and SDL commands queued for
 * the same surface must be flushed beforehand. The maps and the row buffer have no lock, so calls
 * belong on one thread.
 */
#include "platform/sdl/plain_blend.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <utility>
#include <vector>

#include "platform/sdl/blend_rows.h"
#include "platform/sdl/tinted_blend.h"

namespace sdl {

namespace {

// The part of the target an image at `at` covers inside `clip`; empty when none.
SDL_Rect Covered(const SDL_Surface* target, const SDL_Surface* image, SDL_Point at, const SDL_Rect& clip) {
    // Cutting to clip and target here lets the row loops go without bounds checks. An image 50
    // wide at x -10 in a clip from 0 to 100 covers 0 to 40 and is read from its column 10.
    const int x0 = std::max({at.x, clip.x, 0});
    const int y0 = std::max({at.y, clip.y, 0});
    const int x1 = std::min({at.x + image->w, clip.x + clip.w, target->w});
    const int y1 = std::min({at.y + image->h, clip.y + clip.h, target->h});
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

SDL_Rect Covered(const SDL_Surface* target, const SDL_Rect& r) {
    const int x0 = std::max(r.x, 0);
    const int y0 = std::max(r.y, 0);
    const int x1 = std::min(r.x + r.w, target->w);
    const int y1 = std::min(r.y + r.h, target->h);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

Uint32* Pixel(SDL_Surface* s, int x, int y) {
    // The pitch counts bytes and may include padding, so the row step is made on a byte pointer
    // before the cast to pixels.
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + std::ptrdiff_t{y} * s->pitch) + x;
}

const Uint32* Pixel(const SDL_Surface* s, int x, int y) {
    return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) +
                                           std::ptrdiff_t{y} * s->pitch) +
           x;
}

// Every alpha with many colours, over canvases of every kind, so one wrong sum shows.
PlainSums Probe(Uint32 sourceFormat, Uint32 targetFormat) {
    // One column for each alpha from 0 to 255.
    constexpr int kSide = 256;
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, sourceFormat);
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, targetFormat);
    SDL_Surface* before = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, targetFormat);
    SDL_Surface* image = nullptr;
    PlainSums found = PlainSums::None;
    if (source != nullptr && target != nullptr && before != nullptr) {
        Uint32 seed = 12345;
        // The fixed seed makes every run test the same pixels and reach the same answer.
        auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                const Uint32 c = next();
                // Every alpha in each row.
                *Pixel(source, x, y) =
                    SDL_MapRGBA(source->format, Uint8(c), Uint8(c >> 8), Uint8(c >> 16), Uint8(x));
                *Pixel(target, x, y) = *Pixel(before, x, y) = next();
            }
        // SDL blends from the source and the sums below from this converted copy, so both start
        // from the same colours.
        image = SDL_ConvertSurfaceFormat(source, BlendFormat(targetFormat), 0);
        SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_BLEND);
        SDL_BlitSurface(source, nullptr, target, nullptr);
    }
    // The sums are tried only with alpha in the top byte of the image; otherwise the answer stays
    // None.
    if (image != nullptr && image->format->Amask == 0xff000000u) {
        // A target without alpha has a spare byte whose value does not show, so it is left out of
        // the comparison.
        const Uint32 kept = target->format->Amask != 0 ? 0xffffffffu : ~image->format->Amask;
        // The first sum that matches every pixel wins, so Halves is preferred when both do.
        for (PlainSums sums : {PlainSums::Halves, PlainSums::Toward}) {
            bool same = true;
            for (int y = 0; y < kSide && same; ++y)
                for (int x = 0; x < kSide && same; ++x) {
                    const Uint32 s = *Pixel(image, x, y);
                    const Uint32 d = *Pixel(before, x, y);
                    const Uint32 mine = sums == PlainSums::Halves ? Halves(s, d) : Toward(s, d);
                    same = ((mine ^ *Pixel(target, x, y)) & kept) == 0;
                }
            if (same) {
                found = sums;
                break;
            }
        }
    }
    // Freeing a null surface does nothing, so a failed creation needs no branch of its own.
    SDL_FreeSurface(source);
    SDL_FreeSurface(image);
    SDL_FreeSurface(target);
    SDL_FreeSurface(before);
    return found;
}

// Where the target keeps a pixel's alpha, or the byte it leaves unused.
unsigned AlphaShift(const SDL_PixelFormat& f) {
    // Without an alpha mask the byte no colour uses is taken: colours in the low three bytes leave
    // the top one, giving 24.
    const Uint32 alpha = f.Amask != 0 ? f.Amask : ~(f.Rmask | f.Gmask | f.Bmask);
    return alpha == 0xffu << 24 ? 24 : alpha == 0xffu << 16 ? 16 : alpha == 0xffu << 8 ? 8 : 0;
}

// The colour times its alpha, each channel cut to a whole value, with the alpha itself.
Uint32 Premultiplied(const SDL_PixelFormat& f, SDL_Color c) {
    // 200 at alpha 128 gives 25600 / 255, cut to 100.
    auto times = [&c](Uint8 v) { return Uint32(v) * c.a / 255; };
    return times(c.r) << f.Rshift | times(c.g) << f.Gshift | times(c.b) << f.Bshift |
           Uint32(c.a) << AlphaShift(f);
}

// The rectangle must already lie within the target. One row of the colour is built and laid over
// each line; the static buffer keeps its memory between calls.
void OverRect(SDL_Surface* target, const SDL_Rect& r, Uint32 pixel) {
    static std::vector<Uint32> row;
    row.assign(std::size_t(r.w), pixel);
    for (int y = r.y; y < r.y + r.h; ++y)
        OverRow(Pixel(target, r.x, y), row.data(), r.w, AlphaShift(*target->format));
}

// SDL's fill over every alpha, colour and canvas pixel against ours, on the target's layout.
bool FillsLikeSdl(Uint32 format) {
    constexpr int kSide = 256;
    SDL_Surface* theirs = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, format);
    SDL_Surface* ours = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, format);
    SDL_Renderer* renderer = theirs != nullptr ? SDL_CreateSoftwareRenderer(theirs) : nullptr;
    // If a surface or the renderer could not be made the answer is false, and fills stay with SDL.
    bool same = renderer != nullptr && ours != nullptr && theirs->format->BytesPerPixel == 4;
    if (same) {
        Uint32 seed = 777;
        auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) *Pixel(theirs, x, y) = *Pixel(ours, x, y) = next();
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        // Each line has its own alpha, from 0 to 255, and a new colour over varied canvas pixels.
        for (int y = 0; y < kSide; ++y) {
            const Uint32 c = next();
            const SDL_Color colour{Uint8(c), Uint8(c >> 8), Uint8(c >> 16), Uint8(y)};
            const SDL_Rect line{0, y, kSide, 1};
            SDL_SetRenderDrawColor(renderer, colour.r, colour.g, colour.b, colour.a);
            SDL_RenderFillRect(renderer, &line);
            OverRect(ours, line, Premultiplied(*ours->format, colour));
        }
        // SDL may still hold the fills in its queue, so they have to run before the pixels are
        // compared.
        SDL_RenderFlush(renderer);
        const SDL_PixelFormat& f = *theirs->format;
        const Uint32 kept = f.Amask != 0 ? 0xffffffffu : f.Rmask | f.Gmask | f.Bmask;
        for (int y = 0; y < kSide && same; ++y)
            for (int x = 0; x < kSide && same; ++x)
                same = ((*Pixel(theirs, x, y) ^ *Pixel(ours, x, y)) & kept) == 0;
    }
    // The renderer goes before the surface it draws into.
    if (renderer != nullptr) SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(theirs);
    SDL_FreeSurface(ours);
    return same;
}

}  // namespace

PlainSums SumsFor(Uint32 sourceFormat, Uint32 targetFormat) {
    static std::map<std::pair<Uint32, Uint32>, PlainSums> found;
    const std::pair key{sourceFormat, targetFormat};
    auto it = found.find(key);
    // None is remembered as well, so a pair without a matching sum is not probed again.
    if (it == found.end()) it = found.emplace(key, Probe(sourceFormat, targetFormat)).first;
    return it->second;
}

// The sums should come from SumsFor for this pair of formats; with None the target is left
// unchanged.
void BlendPlain(PlainSums sums, SDL_Surface* target, const SDL_Surface* image, SDL_Point at,
                const SDL_Rect& clip) {
    const SDL_Rect r = Covered(target, image, at, clip);
    for (int y = r.y; y < r.y + r.h; ++y) {
        Uint32* d = Pixel(target, r.x, y);
        const Uint32* s = Pixel(image, r.x - at.x, y - at.y);
        if (sums == PlainSums::Halves)
            HalvesRow(d, s, r.w);
        else if (sums == PlainSums::Toward)
            TowardRow(d, s, r.w);
    }
}

// Bytes are copied as they are, alpha included, so both surfaces must share one pixel layout of
// four bytes.
void CopyPlain(SDL_Surface* target, const SDL_Surface* image, SDL_Point at, const SDL_Rect& clip) {
    const SDL_Rect r = Covered(target, image, at, clip);
    for (int y = r.y; y < r.y + r.h; ++y)
        std::memcpy(Pixel(target, r.x, y), Pixel(image, r.x - at.x, y - at.y), std::size_t(r.w) * 4);
}

// False means nothing was drawn and the caller has to use SDL's fill. A rectangle wholly outside
// the target still returns true, as there is nothing left to draw.
bool BlendFill(SDL_Surface* target, const SDL_Rect& r, SDL_Color colour) {
    static std::map<Uint32, bool> alike;
    const Uint32 format = target->format->format;
    auto it = alike.find(format);
    if (it == alike.end()) it = alike.emplace(format, FillsLikeSdl(format)).first;
    if (!it->second) return false;
    const SDL_Rect cut = Covered(target, r);
    if (cut.w > 0 && cut.h > 0) OverRect(target, cut, Premultiplied(*target->format, colour));
    return true;
}

// The pixel must already be in the target's format; it replaces what was there, without blending.
void FillPlain(SDL_Surface* target, const SDL_Rect& r, Uint32 pixel) {
    const SDL_Rect cut = Covered(target, r);
    for (int y = cut.y; y < cut.y + cut.h; ++y) std::fill_n(Pixel(target, cut.x, y), cut.w, pixel);
}

}  // namespace sdl
