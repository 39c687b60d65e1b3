// Builds the game's scene: every manager, panel and template, for either back end.
#pragma once

namespace engine {
class Scene;
}

void ComposeScene(engine::Scene& scene);
// The quit handling of the game, as closing the window or the script's end runs it.
void RunQuitHandling(engine::Scene& scene);
