// Shows a web address to the player: the desktop's browser natively, a new tab on the web.
#pragma once

#include <string>

namespace app {

// `url` is already known to be an http or https address.
void OpenInBrowser(const std::string& url);

}  // namespace app
