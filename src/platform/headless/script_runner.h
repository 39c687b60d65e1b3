// Drives a scene from a script of text commands, one per line, without a window.
#pragma once

#include <functional>
#include <istream>
#include <ostream>
#include <stdexcept>
#include <string>

#include "platform/engine/scene.h"
#include "platform/render/draw_list.h"

namespace headless {

// What the runner needs from the game beyond the engine.
struct ScriptHooks {
    std::function<std::string()> dump;
    // Draws the current frame into a PNG; returns an error text, empty on success.
    std::function<std::string(const std::string& path)> screenshot;
    std::function<void()> quit;  // the game's quit handling
};

class ScriptError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class ScriptRunner {
  public:
    ScriptRunner(engine::Scene& scene, ScriptHooks hooks, std::ostream& out, std::ostream& err);

    // Runs every line, then the quit handling. Returns 0, or 2 after a script error.
    int Run(std::istream& script);
    // One command line; throws ScriptError.
    void Execute(const std::string& line);

  private:
    engine::GameObject& FindShown(const std::string& name) const;
    void Quit();

    engine::Scene& scene_;
    ScriptHooks hooks_;
    std::ostream& out_;
    std::ostream& err_;
    render::DrawList drawList_;  // kept between taps for its buffers
    bool finished_ = false;
};

}  // namespace headless
