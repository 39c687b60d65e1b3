/*
 * Finds the typeface on first use and opens it lazily, keeping one open font per pixel size,
 * outline and boldness in a shared map. At goes through Load first, and an empty `path_`
 * afterwards means there is no text. UseFile and a full map both close the open fonts, so a
 * pointer from At must not be held across later calls.
 */
#include "platform/sdl/fonts.h"

#include <SDL_ttf.h>

#include <cstdlib>
#include <iostream>

namespace sdl {

namespace {

constexpr const char* kFamily = "NanumGothic";
constexpr std::size_t kMaxOpenFonts = 48;
constexpr int kProbeSize = 16;  // glyph coverage is the same at every size

// The next code point of UTF-8 text; a broken sequence gives U+FFFD for its first byte.
char32_t NextLetter(std::string_view text, std::size_t& at) {
    const auto lead = static_cast<unsigned char>(text[at++]);
    int more = lead < 0x80           ? 0
               : (lead >> 5) == 0x6  ? 1
               : (lead >> 4) == 0xE  ? 2
               : (lead >> 3) == 0x1E ? 3
                                     : -1;
    if (more < 0) return 0xFFFD;
    // Keeps the payload bits of the lead byte. For EA B0 80, `more` is 2 and the mask 0x0F leaves
    // 0xA; the loop makes it 0x2B0, then 0xAC00.
    char32_t code = more == 0 ? lead : lead & (0x3F >> more);
    for (; more > 0; --more) {
        if (at >= text.size() || (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80) return 0xFFFD;
        code = (code << 6) | (static_cast<unsigned char>(text[at++]) & 0x3F);
    }
    return code;
}

}  // namespace

bool Fonts::Load() {
    if (tried_) return !path_.empty();
    // Set before anything can fail, so a failed start or search is neither repeated nor reported
    // on each call.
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

char32_t Fonts::MissingLetter(std::string_view text) {
    TTF_Font* font = At(kProbeSize);
    if (font == nullptr) return 0;
    for (std::size_t at = 0; at < text.size();) {
        const char32_t letter = NextLetter(text, at);
        // Line breaks are laid out, not drawn.
        if (letter != '\n' && TTF_GlyphIsProvided32(font, letter) == 0) return letter;
    }
    return 0;
}

void Fonts::AskForLetters(std::string_view text) {
    // MissingLetter goes through Load, so `path_` is already settled when it is passed on. The
    // lambda captures nothing because the lookup takes a plain function pointer.
    if (MissingLetter(text) != 0)
        FetchWholeFont(kFamily, path_, [](const std::string& file) { UseFile(file); });
}

void Fonts::UseFile(const std::string& file) {
    // It must also come before `path_` is set: a first Load later on would put the looked-up file
    // over this one.
    Load();  // starts the font library, once
    for (auto& [key, font] : open_) TTF_CloseFont(font);
    open_.clear();
    path_ = file;
    ++generation_;
}

void Fonts::Close() {
    // Fonts are closed while the library is still running, as TTF_Quit must come after them.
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
        // With the path empty, Load answers false from now on, so the failure is told once;
        // UseFile can set a path again.
        path_.clear();
        return nullptr;
    }
    TTF_SetFontStyle(font, bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
    TTF_SetFontOutline(font, outline);
    open_[key] = font;
    return font;
}

}  // namespace sdl
