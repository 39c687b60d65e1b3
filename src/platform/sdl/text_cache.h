// Texts rendered once for every label that shows them: the same words in the same size and style are
// laid out by the font library once, however many labels show them and however often a label goes back
// to them (damage numbers handed out again by a pool).
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/sdl/tinted_blend.h"
#include "platform/ui/label.h"

namespace sdl {

struct TextStyle {
    int pixelSize = 0;
    int wrap = 0;  // pixels; 0 for one line
    ui::Align align = ui::Align::Center;
    int outline = 0;  // pixels of the dark rim
    bool bold = false;
    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

class TextCache {
  public:
    struct Text {
        SDL_Texture* texture = nullptr;  // white, coloured while drawing
        SDL_Surface* white = nullptr;    // kept where the colour is multiplied in once
        int width = 0;
        int height = 0;
        // A few colours of it: a label that fades takes a new one every frame, others keep theirs.
        std::vector<std::pair<std::uint32_t, SDL_Surface*>> inked;
        std::int64_t lastUsed = 0;
        void Free();
    };

    // `keepWhite` where the colour is multiplied in once (a software renderer).
    TextCache(SDL_Renderer* renderer, bool keepWhite) : renderer_(renderer), keepWhite_(keepWhite) {}
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;
    ~TextCache();

    // The text rendered white, or null when there is nothing to draw.
    Text* Get(const std::string& text, const TextStyle& style);
    // The text coloured for BlendOver onto a target of `targetFormat`, or null.
    static SDL_Surface* Inked(Text& text, Tint ink, Uint32 targetFormat);
    // Gives back what has not been drawn for a while; once a frame.
    void EndFrame();

  private:
    struct Key {
        std::string text;
        TextStyle style;
        friend bool operator==(const Key&, const Key&) = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    Text Render(const std::string& text, const TextStyle& style) const;

    SDL_Renderer* renderer_;
    bool keepWhite_;
    std::unordered_map<Key, Text, KeyHash> entries_;
    int fontGeneration_ = -1;  // of the font the entries were rendered in
    std::int64_t frame_ = 0;
};

}  // namespace sdl
