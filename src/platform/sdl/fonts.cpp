/*
 * Finds the font file once through fontconfig, then opens it per pixel size on demand and keeps
 * the open fonts in a map shared by the whole process. Each request goes through the one-time
 * load; a failure there or on opening a size leaves the path empty, which turns later requests
 * into null without another message. The shared state has no lock, so calls must not overlap
 * between threads.
 */
#include "platform/sdl/fonts.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <iostream>

namespace sdl {

namespace {

constexpr const char* kFamily = "NanumGothic";
constexpr std::size_t kMaxOpenSizes = 24;

}  // namespace

std::string FindFontFile(const std::string& family) {
    if (FcInit() == FcFalse) return {};
    std::string file;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str()));
    if (pattern == nullptr) return {};
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
        FcChar8* name = nullptr;
        FcChar8* path = nullptr;
        // fontconfig always answers with some font; only the asked-for family will do.
        if (FcPatternGetString(match, FC_FAMILY, 0, &name) == FcResultMatch &&
            FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch &&
            FcStrCmpIgnoreCase(name, reinterpret_cast<const FcChar8*>(family.c_str())) == 0)
            file = reinterpret_cast<const char*>(path);
        // Both strings belong to match, so file has to take its copy before this.
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return file;
}

bool Fonts::Load() {
    if (tried_) return !path_.empty();
    tried_ = true;
    // Exit handlers run in reverse order of registration, so a first use after static
    // initialisation lets Close run while open_ still exists.
    std::atexit(Close);
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        std::cerr << "zibbet: text is not shown: the font library failed to start (" << TTF_GetError()
                  << ")\n";
        return false;
    }
    path_ = FindFontFile(kFamily);
    if (path_.empty())
        std::cerr << "zibbet: text is not shown: the " << kFamily
                  << " font was not found through fontconfig (install the fonts-nanum package)\n";
    return !path_.empty();
}

bool Fonts::Available() {
    return Load();
}

void Fonts::Close() {
    for (auto& [size, font] : open_) TTF_CloseFont(font);
    open_.clear();
    if (TTF_WasInit() != 0) TTF_Quit();
    FcFini();
}

// The map keeps ownership. A pointer is good only until a request for a 25th size closes all 24,
// so fetch it anew for each use.
TTF_Font* Fonts::At(int pixelSize) {
    if (!Load()) return nullptr;
    if (auto it = open_.find(pixelSize); it != open_.end()) return it->second;
    // A window resized many times asks for many sizes; keep only a handful open.
    if (open_.size() >= kMaxOpenSizes) {
        for (auto& [size, font] : open_) TTF_CloseFont(font);
        open_.clear();
    }
    TTF_Font* font = TTF_OpenFont(path_.c_str(), pixelSize);
    if (font == nullptr) {
        std::cerr << "zibbet: cannot open " << path_ << ": " << TTF_GetError() << '\n';
        path_.clear();
        return nullptr;
    }
    open_[pixelSize] = font;
    return font;
}

}  // namespace sdl
