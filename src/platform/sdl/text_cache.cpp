/*
 * Keeps rendered texts by their words and style, so that font layout is paid for when a text is
 * first asked for. Get looks a text up or has Render make it, and stamps it with the current
 * frame; Inked adds coloured copies of its white surface; EndFrame advances the frame count and
 * drops what has gone unseen. A Text has no destructor, so it must be freed by hand before its
 * entry leaves the map.
 */
#include "platform/sdl/text_cache.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <functional>

#include "platform/sdl/fonts.h"

namespace sdl {

namespace {

constexpr std::int64_t kKeepFrames = 120;  // a text unseen this long gives its pictures back
constexpr std::size_t kMostInks = 4;

int WrappedAlign(ui::Align align) {
    return align == ui::Align::Left    ? TTF_WRAPPED_ALIGN_LEFT
           : align == ui::Align::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                       : TTF_WRAPPED_ALIGN_CENTER;
}

}  // namespace

std::size_t TextCache::KeyHash::operator()(const Key& k) const {
    std::size_t h = std::hash<std::string>{}(k.text);
    for (int v : {k.style.pixelSize, k.style.wrap, static_cast<int>(k.style.align), k.style.outline,
                  k.style.bold ? 1 : 0})
        h = h * 31 + static_cast<std::size_t>(v);
    return h;
}

void TextCache::Text::Free() {
    if (texture != nullptr) SDL_DestroyTexture(texture);
    SDL_FreeSurface(white);
    for (auto& [colour, surface] : inked) SDL_FreeSurface(surface);
    // Cleared so that a second call finds nothing left to free.
    texture = nullptr;
    white = nullptr;
    inked.clear();
}

// Textures are destroyed here, so the cache has to go before its renderer, which would take its
// textures with it.
TextCache::~TextCache() {
    for (auto& [key, text] : entries_) text.Free();
}

// The white letters over their black rim: colouring the whole multiplies the rim's black away to black
// again, so only the letters take the label's colour.
TextCache::Text TextCache::Render(const std::string& words, const TextStyle& style) const {
    Fonts::AskForLetters(words);
    TTF_Font* font = Fonts::At(style.pixelSize, 0, style.bold);
    if (font == nullptr) return {};
    TTF_SetFontWrappedAlign(font, WrappedAlign(style.align));
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended_Wrapped(font, words.c_str(), SDL_Color{255, 255, 255, 255}, style.wrap);
    if (surface != nullptr && style.outline > 0) {
        TTF_Font* rimFont = Fonts::At(style.pixelSize, style.outline, style.bold);
        if (rimFont != nullptr) TTF_SetFontWrappedAlign(rimFont, WrappedAlign(style.align));
        // Outlined letters are wider by the rim on both sides, so the wrap widens with them to
        // keep the line breaks alike: wrap 200 with outline 2 gives 204. A wrap of 0 stays 0, or
        // one line would start to wrap.
        SDL_Surface* rim = rimFont == nullptr ? nullptr
                                              : TTF_RenderUTF8_Blended_Wrapped(
                                                    rimFont, words.c_str(), SDL_Color{0, 0, 0, 255},
                                                    style.wrap > 0 ? style.wrap + 2 * style.outline : 0);
        if (rim != nullptr) {
            // Blending lets the letters' soft edges mix with the rim instead of replacing it; the
            // offset by the outline centres them in it.
            SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_BLEND);
            SDL_Rect at{style.outline, style.outline, surface->w, surface->h};
            SDL_BlitSurface(surface, nullptr, rim, &at);
            SDL_FreeSurface(surface);
            surface = rim;
        }
    }
    if (surface == nullptr) return {};
    Text text;
    text.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    text.width = surface->w;
    text.height = surface->h;
    // The texture has its own copy of the pixels, so the surface is either handed to the text or
    // freed.
    if (keepWhite_)
        text.white = surface;
    else
        SDL_FreeSurface(surface);
    if (text.texture != nullptr) SDL_SetTextureBlendMode(text.texture, SDL_BLENDMODE_BLEND);
    return text;
}

TextCache::Text* TextCache::Get(const std::string& words, const TextStyle& style) {
    // A new font file (the whole typeface, fetched for a letter the first lacked) renders every text again.
    if (fontGeneration_ != Fonts::Generation()) {
        for (auto& [key, text] : entries_) text.Free();
        entries_.clear();
        fontGeneration_ = Fonts::Generation();
    }
    Key key{words, style};
    auto it = entries_.find(key);
    // A failed render is stored too, so it is not tried again on each call while its entry lasts.
    if (it == entries_.end()) it = entries_.emplace(std::move(key), Render(words, style)).first;
    Text& text = it->second;
    text.lastUsed = frame_;
    // Adding entries does not move the others, so this pointer holds until EndFrame or a new font
    // drops the entry.
    return text.texture != nullptr ? &text : nullptr;
}

SDL_Surface* TextCache::Inked(Text& text, Tint ink, Uint32 targetFormat) {
    if (text.white == nullptr) return nullptr;
    const Uint32 format = BlendFormat(targetFormat);
    for (auto& [colour, surface] : text.inked)
        if (colour == ink.Packed() && surface->format->format == format) return surface;
    // The colour made first goes, however recently it was used, so a surface returned earlier is
    // gone once four newer ones have been made.
    if (text.inked.size() >= kMostInks) {
        SDL_FreeSurface(text.inked.front().second);
        text.inked.erase(text.inked.begin());
    }
    SDL_Surface* surface = Tinted(text.white, ink, targetFormat);
    if (surface != nullptr) text.inked.emplace_back(ink.Packed(), surface);
    return surface;
}

void TextCache::EndFrame() {
    ++frame_;
    // The sweep runs every 120 frames, so a text can outstay the limit: last used at frame 1, it
    // is 119 old at frame 120 and stays, then goes at 240.
    if (frame_ % kKeepFrames != 0) return;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            it->second.Free();
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace sdl
