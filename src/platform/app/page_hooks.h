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
// Why the page could not keep the saves it was given last (the browser's storage refused them);
// empty while it could. The page sets it after each write-back.
const std::string& KeepTrouble();
void SetKeepTrouble(std::string trouble);
// The game has ended, its quit writes done: the page keeps them and then says, in `language` ("en",
// "ko"), that it may be closed.
void GameEnded(const std::string& language);
// Where on the virtual screen a tap reaches an object, as JSON: {"x":..,"y":..} or {"error":".."}.
void ExposeTapPoints(std::function<std::string(const std::string& name)> where);

}  // namespace app
