// Draws a draw list with an SDL renderer: atlas textures made once, text textures kept while in use.
#pragma once

#include <memory>

#include "platform/render/bitmap.h"
#include "platform/render/draw_list.h"
#include "platform/render/screen.h"

struct SDL_Renderer;

namespace sdl {

// The colour of the virtual screen where nothing is drawn; the letterbox bars are black.
inline constexpr render::Rgba kBackground{22, 28, 44, 255};

class Painter {
  public:
    explicit Painter(SDL_Renderer* renderer);
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;
    ~Painter();

    // Clears the output and draws the list into the letterboxed virtual screen (no present).
    void Draw(const render::DrawList& list, const render::Letterbox& box);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace sdl
