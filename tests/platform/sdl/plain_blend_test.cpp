/*
 * Holds our blending and filling against SDL's own, on surfaces filled with repeatable noise. Each
 * test makes a canvas, copies it before anything is drawn, lets SDL draw on one and our code on
 * the other, and counts the pixels that differ. Where our code reports that it does not cover the
 * way this SDL blends, the test prints a note instead of comparing. The surfaces belong to the
 * test, which frees them.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <iostream>

#include "platform/sdl/plain_blend.h"
#include "platform/sdl/tinted_blend.h"

namespace {

// The caller frees the surface. The same size, format and seed give the same pixels.
SDL_Surface* Noise(int w, int h, Uint32 format, Uint32 seed) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            seed = seed * 1664525u + 1013904223u;
            auto* p =
                reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + std::ptrdiff_t{y} * s->pitch) + x;
            // Clear and solid pixels among the rest, as in real pictures.
            const Uint8 a = x % 5 == 0 ? 0 : x % 5 == 1 ? 255 : Uint8(seed >> 24);
            *p = SDL_MapRGBA(s->format, Uint8(seed), Uint8(seed >> 8), Uint8(seed >> 16), a);
        }
    return s;
}

// Pixels that differ between two pictures of one size and layout; a canvas without alpha keeps none.
int Differing(const SDL_Surface* theirs, const SDL_Surface* ours) {
    // In the layout without alpha the top byte carries no colour, so a difference there is masked
    // away.
    const Uint32 kept = theirs->format->Amask != 0 ? 0xffffffffu : 0x00ffffffu;
    int differ = 0;
    for (int y = 0; y < theirs->h; ++y)
        for (int x = 0; x < theirs->w; ++x) {
            const auto pixel = [&](const SDL_Surface* s) {
                return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) +
                                                       std::ptrdiff_t{y} * s->pitch)[x];
            };
            differ += ((pixel(theirs) ^ pixel(ours)) & kept) != 0 ? 1 : 0;
        }
    return differ;
}

// Our rows give SDL's own pixels, for the layouts the canvases take, where the picture lies partly
// beyond the canvas and its clip.
TEST(PlainBlend, LaysPicturesAsSdlDoes) {
    struct Case {
        const char* name;
        Uint32 source;
        Uint32 target;
    };
    const Case cases[] = {
        {"same layout", SDL_PIXELFORMAT_RGBA32, SDL_PIXELFORMAT_RGBA32},
        {"other layout", SDL_PIXELFORMAT_RGBA32, SDL_PIXELFORMAT_ARGB8888},
        {"a window without alpha", SDL_PIXELFORMAT_RGBA32, SDL_PIXELFORMAT_RGB888},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Picks the arithmetic that matches the running SDL for this pair of layouts; None means
        // there is no match.
        const sdl::PlainSums sums = sdl::SumsFor(c.source, c.target);
        if (sums == sdl::PlainSums::None) {
            std::cout << c.name << ": this SDL blends another way; it keeps drawing these itself\n";
            continue;
        }
        SDL_Surface* source = Noise(90, 70, c.source, 7);
        // BlendPlain takes the picture in the format that BlendFormat names for the target, while
        // SDL gets the unconverted source.
        SDL_Surface* image = SDL_ConvertSurfaceFormat(source, sdl::BlendFormat(c.target), 0);
        SDL_Surface* theirs = Noise(120, 100, c.target, 11);
        // Converting to the format it already has makes a separate copy, which must happen before
        // SDL draws on the first.
        SDL_Surface* ours = SDL_ConvertSurfaceFormat(theirs, c.target, 0);
        const SDL_Rect clip{10, 5, 95, 80};
        // The picture spans -20 to 70 across and 40 to 110 down. The clip leaves 10 to 70 and 40
        // to 85, so it is cut on the left and at the bottom.
        const SDL_Point at{-20, 40};
        SDL_SetClipRect(theirs, &clip);
        SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_BLEND);
        // A rectangle of its own, because SDL_BlitSurface writes the clipped result back into it.
        SDL_Rect to{at.x, at.y, source->w, source->h};
        SDL_BlitSurface(source, nullptr, theirs, &to);
        sdl::BlendPlain(sums, ours, image, at, clip);
        EXPECT_EQ(Differing(theirs, ours), 0);
        for (SDL_Surface* s : {source, image, theirs, ours}) SDL_FreeSurface(s);
    }
}

// See-through fills as SDL's software renderer blends them, reaching beyond the canvas, for the layouts
// the canvases take.
TEST(PlainBlend, BlendsFillsAsSdlDoes) {
    for (Uint32 format : {SDL_PIXELFORMAT_RGBA32, SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888}) {
        SCOPED_TRACE(SDL_GetPixelFormatName(format));
        SDL_Surface* theirs = Noise(60, 40, format, 5);
        SDL_Surface* ours = SDL_ConvertSurfaceFormat(theirs, format, 0);
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(theirs);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        bool blended = true;
        for (Uint8 alpha : {Uint8(0), Uint8(1), Uint8(77), Uint8(200), Uint8(255)}) {
            // Each alpha shifts the rectangle: 0 puts it at (-3, 5) and 255 at (9, 11). At 50 high
            // it reaches below the 40 high canvas each time, and the fills overlap, so later ones
            // blend over earlier results.
            const SDL_Rect r{-3 + alpha / 20, 5 + alpha / 40, 40, 50};
            SDL_SetRenderDrawColor(renderer, 250, 120, 3, alpha);
            SDL_RenderFillRect(renderer, &r);
            // After the first refusal no more fills are made on our copy, and the comparison is
            // left out below.
            blended = blended && sdl::BlendFill(ours, r, {250, 120, 3, alpha});
        }
        // The renderer may queue its commands; without the flush the surface could still lack some
        // fills when it is compared.
        SDL_RenderFlush(renderer);
        if (!blended) {
            std::cout << SDL_GetPixelFormatName(format) << ": this SDL blends fills another way\n";
        } else {
            EXPECT_EQ(Differing(theirs, ours), 0);
        }
        // The renderer draws into theirs, so it goes before that surface does.
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(theirs);
        SDL_FreeSurface(ours);
    }
}

// A fill reaching beyond the canvas on two sides, as SDL fills it.
TEST(PlainBlend, FillsAsSdlDoes) {
    SDL_Surface* theirs = Noise(60, 40, SDL_PIXELFORMAT_RGBA32, 3);
    SDL_Surface* ours = SDL_ConvertSurfaceFormat(theirs, SDL_PIXELFORMAT_RGBA32, 0);
    // Starts left of the canvas and ends below it, so 45 x 28 pixels remain to be filled.
    SDL_Rect r{-5, 12, 50, 40};
    // Already packed for the canvas layout; both surfaces share it, so one value serves both.
    const Uint32 pixel = SDL_MapRGBA(theirs->format, 22, 28, 44, 255);
    sdl::FillPlain(ours, r, pixel);
    SDL_FillRect(theirs, &r, pixel);
    EXPECT_EQ(Differing(theirs, ours), 0);
    SDL_FreeSurface(theirs);
    SDL_FreeSurface(ours);
}

}  // namespace
