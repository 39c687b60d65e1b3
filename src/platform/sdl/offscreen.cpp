/*
 * Draws a scene into an image in memory through SDL's software renderer, then hands it out as a
 * bitmap or a PNG. The constructor makes the surface, the renderer on it and the painter, in that
 * order; a failure leaves its reason in error_, which the other methods check before they touch
 * any of the three.
 */
#include "platform/sdl/offscreen.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "platform/render/draw_list.h"
#include "platform/render/screen.h"
#include "platform/sdl/painter.h"

namespace sdl {

struct Offscreen::Impl {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<Painter> painter;
    render::DrawList list;

    // Torn down in reverse order of making: the painter destroys textures that belong to the
    // renderer, and the renderer draws into the surface.
    ~Impl() {
        painter.reset();
        if (renderer != nullptr) SDL_DestroyRenderer(renderer);
        if (surface != nullptr) SDL_FreeSurface(surface);
    }
};

Offscreen::Offscreen(Drawing drawing) : impl_(std::make_unique<Impl>()) {
    impl_->surface = SDL_CreateRGBSurfaceWithFormat(0, render::kVirtualWidth, render::kVirtualHeight, 32,
                                                    SDL_PIXELFORMAT_RGBA32);
    if (impl_->surface == nullptr) {
        error_ = std::string("cannot make an image to draw into: ") + SDL_GetError();
        return;
    }
    impl_->renderer = SDL_CreateSoftwareRenderer(impl_->surface);
    if (impl_->renderer == nullptr) {
        error_ = std::string("cannot start the software renderer: ") + SDL_GetError();
        return;
    }
    // The painter gets the surface besides the renderer, because it may write pixels into it
    // directly.
    impl_->painter = std::make_unique<Painter>(impl_->renderer, impl_->surface, drawing);
}

Offscreen::~Offscreen() = default;

void Offscreen::Draw(engine::Scene& scene) {
    if (!error_.empty()) return;
    render::BuildDrawList(scene, impl_->list);
    impl_->painter->Draw(impl_->list, render::FitLetterbox(render::kVirtualWidth, render::kVirtualHeight));
    // SDL may queue drawing commands, so they are carried out here, before Pixels or SavePng reads
    // the surface.
    SDL_RenderFlush(impl_->renderer);
}

render::Bitmap Offscreen::Pixels() const {
    if (!error_.empty()) return {};
    render::Bitmap bitmap(render::kVirtualWidth, render::kVirtualHeight);
    const SDL_Surface* s = impl_->surface;
    // Copied row by row because the surface's pitch may exceed the 4 bytes a pixel that the bitmap
    // uses.
    for (int y = 0; y < s->h; ++y)
        std::memcpy(bitmap.Data() + static_cast<std::size_t>(y) * s->w,
                    static_cast<const Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch,
                    static_cast<std::size_t>(s->w) * 4);
    return bitmap;
}

std::string Offscreen::SavePng(const std::string& path) const {
    if (!error_.empty()) return error_;
    if (IMG_SavePNG(impl_->surface, path.c_str()) != 0) return "cannot write " + path + ": " + IMG_GetError();
    return {};
}

std::string SaveScreenshot(engine::Scene& scene, const std::string& path) {
    Offscreen canvas;
    if (!canvas.Error().empty()) return canvas.Error();
    canvas.Draw(scene);
    return canvas.SavePng(path);
}

}  // namespace sdl
