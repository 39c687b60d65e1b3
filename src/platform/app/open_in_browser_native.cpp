#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <iostream>
#include <thread>

#include "platform/app/open_in_browser.h"

extern char** environ;

namespace app {

void OpenInBrowser(const std::string& url) {
    if (std::getenv("ZIBBET_NO_BROWSER") != nullptr) return;
    // The address goes to xdg-open as one argument: no shell ever parses it.
    const char* argv[] = {"xdg-open", url.c_str(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char* const*>(argv), environ) != 0) {
        std::cerr << "Could not open " << url << ": xdg-open is not available\n";
        return;
    }
    // Reaped aside, so the frame never waits for the browser to come up.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
}

}  // namespace app
