#include <filesystem>

#include "platform/sdl/font_lookup.h"

namespace sdl {

namespace {

// The page packs its font under /fonts; under node the real file system shows Debian's.
constexpr const char* kFolders[] = {"/fonts", "/usr/share/fonts/truetype/nanum"};

}  // namespace

std::string FindFontFile(const std::string& family) {
    for (const char* folder : kFolders) {
        const std::filesystem::path file = std::filesystem::path(folder) / (family + ".ttf");
        std::error_code error;
        if (std::filesystem::is_regular_file(file, error)) return file.string();
    }
    return {};
}

std::string FontLookupHint() {
    return " among the page's files";
}

void CloseFontLookup() {}

}  // namespace sdl
