// What the page around the game needs from it, and tells it; nothing natively.
#pragma once

#include <functional>
#include <string>

namespace app {

// Saves were written: the page keeps them (in the browser, IndexedDB a moment later).
void PersistSoon();
// Hiding the page is the game's background, showing it again the return.
void OnPageHidden(std::function<void(bool hidden)> changed);
// The game state as one line of JSON, for the page's own checks.
void ExposeStateDump(std::function<std::string()> dump);

}  // namespace app
