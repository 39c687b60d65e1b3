#include <emscripten.h>

#include "platform/app/open_in_browser.h"

namespace app {

void OpenInBrowser(const std::string& url) {
    // noopener: the store page gets no handle on the game's page.
    EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener"); }, url.c_str());
}

}  // namespace app
