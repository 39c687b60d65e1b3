/*
 * Draws the app icon at the requested size and saves it as a PNG, reporting a failure on the given
 * stream.
 */
#include "app/icon_export.h"

#include "app/art/app_icon.h"
#include "platform/sdl/png_file.h"
#include "platform/text/quoted_token.h"

int RenderIcon(int size, const std::string& path, std::ostream& err) {
    if (const std::string error = sdl::SavePng(art::DrawAppIcon(size), path); !error.empty()) {
        err << "zibbet: cannot write the icon " << text::QuotedToken(path) << ": " << error << '\n';
        return 1;
    }
    return 0;
}
