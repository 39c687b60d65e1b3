// One line of JSON with the whole game state, for the headless runner's dump command.
#pragma once

#include <string>

namespace engine {
class Scene;
}

std::string DumpState(engine::Scene& scene);
