#include <emscripten.h>

#include <filesystem>
#include <iostream>

#include "platform/sdl/font_lookup.h"

namespace sdl {

namespace {

// The page packs its font under /fonts; under node the real file system shows Debian's.
constexpr const char* kPacked = "/fonts";
constexpr const char* kFolders[] = {kPacked, "/usr/share/fonts/truetype/nanum"};

void (*wholeArrived)(const std::string&) = nullptr;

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

// The packed font holds the game's own letters; the whole one lies next to the page, fetched for the
// first text that needs more, such as a name from a shared leaderboard.
void FetchWholeFont(const std::string& family, const std::string& found,
                    void (*arrived)(const std::string&)) {
    if (wholeArrived != nullptr || found != std::filesystem::path(kPacked) / (family + ".ttf")) return;
    wholeArrived = arrived;
    const std::string url = family + ".ttf";
    const std::string file = std::string(kPacked) + "/" + family + "-whole.ttf";
    emscripten_async_wget(
        url.c_str(), file.c_str(), [](const char* done) { wholeArrived(done); },
        [](const char* missed) {
            std::cerr << "zibbet: some letters are not shown: the whole font " << missed
                      << " could not be fetched\n";
        });
}

void CloseFontLookup() {}

}  // namespace sdl
