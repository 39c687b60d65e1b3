#include "platform/app/page_hooks.h"

namespace app {

// The files are on the disk already.
void PersistSoon() {}

// The window's own events tell.
void OnPageHidden(std::function<void(bool hidden)> /*changed*/) {}

void ExposeStateDump(std::function<std::string()> /*dump*/) {}

// The process ends, and the window with it.
void GameEnded(const std::string& /*language*/) {}

void ExposeTapPoints(std::function<std::string(const std::string& name)> /*where*/) {}

}  // namespace app
