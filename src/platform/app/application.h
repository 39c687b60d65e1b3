// Application-wide requests: quit, the app's version, and opening a web address in the desktop's browser.
#pragma once

#include <functional>
#include <string>

namespace app {

class Application {
  public:
    static void Quit() { quitRequested_ = true; }
    static bool QuitRequested() { return quitRequested_; }
    // A further run in the same process (the tests' scenes) starts without a pending quit.
    static void ClearQuitRequest() { quitRequested_ = false; }
    // The build's version, three dotted parts.
    static std::string Version();

    // Opens an http or https address; anything else is refused (false) and never reaches a program.
    static bool OpenURL(const std::string& url);
    static bool IsWebAddress(const std::string& url);
    // Who opens an accepted address; by default the desktop's opener. Tests put a recorder here.
    using UrlOpener = std::function<void(const std::string& url)>;
    static void SetUrlOpener(UrlOpener opener);

  private:
    static inline bool quitRequested_ = false;
};

}  // namespace app
