// Application-wide requests: quit, and opening an address in the desktop's browser.
#pragma once

#include <string>

namespace app {

class Application {
  public:
    static void Quit() { quitRequested_ = true; }
    static bool QuitRequested() { return quitRequested_; }
    static void OpenURL(const std::string& url);
    static std::string Version() { return "1.0.0"; }

  private:
    static inline bool quitRequested_ = false;
};

}  // namespace app
