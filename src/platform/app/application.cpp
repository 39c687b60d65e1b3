/*
 * Accepts or refuses web addresses and passes accepted ones to a replaceable opener, which every
 * call shares.
 */
#include "platform/app/application.h"

#include <algorithm>
#include <cctype>
#include <iostream>

#include "platform/app/open_in_browser.h"

namespace app {

namespace {

Application::UrlOpener& Opener() {
    static Application::UrlOpener opener = OpenInBrowser;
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
    // Schemes are case-insensitive, so "HTTPS" passes as well.
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (scheme != "http" && scheme != "https") return false;
    // Blanks and control characters are refused anywhere in the address.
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
    // An empty opener restores the default, so OpenURL never calls an empty function.
    Opener() = opener ? std::move(opener) : UrlOpener(OpenInBrowser);
}

}  // namespace app
