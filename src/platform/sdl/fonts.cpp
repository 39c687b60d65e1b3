#include "platform/sdl/fonts.h"

#include <SDL_ttf.h>

#include <cstdlib>
#include <iostream>

namespace sdl {

namespace {

constexpr const char* kFamily = "NanumGothic";
constexpr std::size_t kMaxOpenFonts = 48;

}  // namespace

bool Fonts::Load() {
    if (tried_) return !path_.empty();
    tried_ = true;
    std::atexit(Close);
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        std::cerr << "zibbet: text is not shown: the font library failed to start (" << TTF_GetError()
                  << ")\n";
        return false;
    }
    path_ = FindFontFile(kFamily);
    if (path_.empty())
        std::cerr << "zibbet: text is not shown: the " << kFamily << " font was not found" << FontLookupHint()
                  << "\n";
    return !path_.empty();
}

bool Fonts::Available() {
    return Load();
}

void Fonts::Close() {
    for (auto& [key, font] : open_) TTF_CloseFont(font);
    open_.clear();
    if (TTF_WasInit() != 0) TTF_Quit();
    CloseFontLookup();
}

TTF_Font* Fonts::At(int pixelSize, int outline, bool bold) {
    if (!Load()) return nullptr;
    const std::tuple key{pixelSize, outline, bold};
    if (auto it = open_.find(key); it != open_.end()) return it->second;
    // A window resized many times asks for many sizes; keep only a handful open.
    if (open_.size() >= kMaxOpenFonts) {
        for (auto& [key, font] : open_) TTF_CloseFont(font);
        open_.clear();
    }
    TTF_Font* font = TTF_OpenFont(path_.c_str(), pixelSize);
    if (font == nullptr) {
        std::cerr << "zibbet: cannot open " << path_ << ": " << TTF_GetError() << '\n';
        path_.clear();
        return nullptr;
    }
    TTF_SetFontStyle(font, bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
    TTF_SetFontOutline(font, outline);
    open_[key] = font;
    return font;
}

}  // namespace sdl
