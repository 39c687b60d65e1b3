// Draws a draw list with an SDL renderer: atlas textures made once, text textures kept while in use.
#pragma once

#include <memory>

#include "platform/render/bitmap.h"
#include "platform/render/draw_list.h"
#include "platform/render/screen.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace sdl {

// The colour of the virtual screen where nothing is drawn; the letterbox bars are black.
inline constexpr render::Rgba kBackground{22, 28, 44, 255};

// Direct draws every item as it comes, tinting and stretching it on the spot. Prepared, where that is
// cheaper (a software renderer), keeps images made ready the way they are drawn and the picture of what
// stands still between frames, redrawing only around what changes; the picture is the same.
enum class Drawing { Direct, Prepared };

class Painter {
  public:
    // `target` is the surface a software renderer draws into; null for a window's renderer.
    explicit Painter(SDL_Renderer* renderer, SDL_Surface* target = nullptr,
                     Drawing drawing = Drawing::Prepared);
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
