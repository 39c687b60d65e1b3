/*
 * Moves a bitmap between memory and a PNG file, with an SDL surface in RGBA byte order as the step
 * between. Both directions report failure as a text holding the library's last error, and free the
 * surfaces they made before returning.
 */
#include "platform/sdl/png_file.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstddef>
#include <cstdint>

namespace sdl {

std::string SavePng(const render::Bitmap& bitmap, const std::string& path) {
    // SDL only reads the pixels, so handing it the bitmap's own memory is safe.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<render::Rgba*>(bitmap.Data()), bitmap.Width(),
                                           bitmap.Height(), 32, bitmap.Width() * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) return std::string("cannot make an image to write: ") + SDL_GetError();
    std::string error;
    if (IMG_SavePNG(surface, path.c_str()) != 0) error = "cannot write " + path + ": " + IMG_GetError();
    // Frees the surface alone: its pixels were lent by the bitmap, which keeps them.
    SDL_FreeSurface(surface);
    return error;
}

std::string LoadPng(const std::string& path, render::Bitmap& bitmap) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (loaded == nullptr) return "cannot read " + path + ": " + IMG_GetError();
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (rgba == nullptr) return "cannot read the pixels of " + path + ": " + SDL_GetError();
    // Replaced only after decoding and conversion have worked, so a failed load leaves the
    // caller's bitmap as it was.
    bitmap = render::Bitmap(rgba->w, rgba->h);
    for (int y = 0; y < rgba->h; ++y) {
        // Stepped by the pitch, since SDL may pad a row beyond four bytes a pixel.
        const auto* row =
            static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            const std::uint8_t* p = row + static_cast<std::ptrdiff_t>(x) * 4;
            bitmap.At(x, y) = {p[0], p[1], p[2], p[3]};
        }
    }
    SDL_FreeSurface(rgba);
    return {};
}

}  // namespace sdl
