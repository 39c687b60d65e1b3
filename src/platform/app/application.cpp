#include "platform/app/application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <iostream>

extern char** environ;

namespace app {

void Application::OpenURL(const std::string& url) {
    if (std::getenv("ZIBBET_NO_BROWSER") != nullptr) return;
    // The address goes to xdg-open as one argument: no shell ever parses it.
    const char* argv[] = {"xdg-open", url.c_str(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char* const*>(argv), environ) != 0) {
        std::cerr << "Could not open " << url << '\n';
        return;
    }
    int status = 0;
    waitpid(pid, &status, WNOHANG);
}

}  // namespace app
