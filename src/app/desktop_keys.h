// What the desktop adds to the phone's taps: keys, and a window title that follows the game.
#pragma once

#include <string>

namespace engine {
class Scene;
}

// "Escape" closes the popup in front, or else asks whether to quit; "1" to "5" press the five creation
// buttons while the creation panel is in front and no popup covers it; "A" to "Z", "Backspace" and
// "Return" type into the link code's entry while it is open. Other keys do nothing.
void PressDesktopKey(engine::Scene& scene, const std::string& key);

// The game's name, and the floor once a game runs.
std::string WindowCaption();
