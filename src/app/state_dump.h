// One line of JSON with the whole game state, for the headless runner's dump command.
#pragma once

#include <string>

namespace engine {
class Scene;
}

std::string DumpState(engine::Scene& scene);
// Where a player's click reaches the named object, for the page's own tests: {"x":..,"y":..} in
// virtual pixels, or {"error":".."}.
std::string TapPointJson(engine::Scene& scene, const std::string& name);
