#include "platform/sdl/png_file.h"

#include <SDL.h>
#include <SDL_image.h>

namespace sdl {

std::string SavePng(const render::Bitmap& bitmap, const std::string& path) {
    // SDL only reads the pixels, so handing it the bitmap's own memory is safe.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<render::Rgba*>(bitmap.Data()), bitmap.Width(),
                                           bitmap.Height(), 32, bitmap.Width() * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) return std::string("cannot make an image to write: ") + SDL_GetError();
    std::string error;
    if (IMG_SavePNG(surface, path.c_str()) != 0) error = "cannot write " + path + ": " + IMG_GetError();
    SDL_FreeSurface(surface);
    return error;
}

}  // namespace sdl
