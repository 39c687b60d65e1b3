// The scene drawn without a window: SDL's software renderer into a 720x1280 image.
#pragma once

#include <memory>
#include <string>

#include "platform/render/bitmap.h"
#include "platform/sdl/painter.h"

namespace engine {
class Scene;
}

namespace sdl {

// Needs no display and no video subsystem, so it works in a headless run.
class Offscreen {
  public:
    explicit Offscreen(Drawing drawing = Drawing::Prepared);
    Offscreen(const Offscreen&) = delete;
    Offscreen& operator=(const Offscreen&) = delete;
    ~Offscreen();

    // Empty when the canvas is ready, else why it is not.
    const std::string& Error() const { return error_; }

    void Draw(engine::Scene& scene);
    render::Bitmap Pixels() const;
    // Returns an error text, empty on success.
    std::string SavePng(const std::string& path) const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::string error_;
};

// The headless runner's screenshot: draws the current frame into a PNG; an error text or empty.
std::string SaveScreenshot(engine::Scene& scene, const std::string& path);

}  // namespace sdl
