// The PNG writer and reader of SDL_image, defined here so that the library (and its TIFF, WebP and JPEG
// readers) is loaded by the first screenshot or report instead of at every start. A function of
// SDL_image that is not defined here links the library at start again, which the launch test
// notices.
#include <SDL.h>
#include <SDL_image.h>

#include "platform/app/on_demand_library.h"

namespace {

app::OnDemandLibrary& Image() {
    static app::OnDemandLibrary library("libSDL2_image-2.0.so.0");
    return library;
}

}  // namespace

int IMG_SavePNG(SDL_Surface* surface, const char* file) {
    static auto* const real = Image().Function<decltype(IMG_SavePNG)>("IMG_SavePNG");
    if (real == nullptr)
        return SDL_SetError("the image library cannot be loaded: %s", Image().Error().c_str());
    return real(surface, file);
}

SDL_Surface* IMG_Load(const char* file) {
    static auto* const real = Image().Function<decltype(IMG_Load)>("IMG_Load");
    if (real == nullptr) {
        SDL_SetError("the image library cannot be loaded: %s", Image().Error().c_str());
        return nullptr;
    }
    return real(file);
}
