// Builds the game's scene: every manager, panel and template, for either back end.
#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

void ComposeScene(engine::Scene& scene);
// The quit handling of the game, as closing the window or the script's end runs it.
void RunQuitHandling(engine::Scene& scene);
// Runs the title's frames until its start button is shown (the logo stays for a second) and returns the
// button.
engine::GameObject& RunTitleUntilStart(engine::Scene& scene);
