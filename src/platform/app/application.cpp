/*
 * Reports the built-in version and opens web addresses. OpenURL passes only what IsWebAddress
 * accepts to a replaceable opener, which by default starts xdg-open as a child process.
 */
#include "platform/app/application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <iostream>
#include <thread>

extern char** environ;

namespace app {

namespace {

void OpenWithDesktop(const std::string& url) {
    // Even an empty value counts as set; OpenURL still returns true then.
    if (std::getenv("ZIBBET_NO_BROWSER") != nullptr) return;
    // The address goes to xdg-open as one argument: no shell ever parses it.
    const char* argv[] = {"xdg-open", url.c_str(), nullptr};
    pid_t pid = 0;
    // posix_spawnp returns an error number rather than -1, hence the test against zero.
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

Application::UrlOpener& Opener() {
    // Built on first use, so it is ready even for a call made during static initialisation.
    static Application::UrlOpener opener = OpenWithDesktop;
    return opener;
}

}  // namespace

std::string Application::Version() {
    return ZIBBET_VERSION;
}

bool Application::IsWebAddress(const std::string& url) {
    const auto colon = url.find("://");
    if (colon == std::string::npos || url.size() == colon + 3) return false;
    std::string scheme = url.substr(0, colon);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (scheme != "http" && scheme != "https") return false;
    // Spaces and control characters are refused anywhere; bytes from 0x80 up pass because they are
    // compared as unsigned.
    return std::none_of(url.begin(), url.end(), [](unsigned char c) { return c <= ' ' || c == 0x7f; });
}

bool Application::OpenURL(const std::string& url) {
    if (!IsWebAddress(url)) {
        std::cerr << "Not opening \"" << url << "\": only http and https addresses are opened\n";
        return false;
    }
    Opener()(url);
    return true;
}

void Application::SetUrlOpener(UrlOpener opener) {
    // An empty function restores the default, since calling an empty std::function would throw.
    Opener() = opener ? std::move(opener) : UrlOpener(OpenWithDesktop);
}

}  // namespace app
