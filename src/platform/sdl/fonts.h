// The one typeface of the game, found by the platform's font lookup and opened once per pixel size and
// style.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <tuple>

#include "platform/sdl/font_lookup.h"

typedef struct _TTF_Font TTF_Font;

namespace sdl {

class Fonts {
  public:
    // The game's font at a pixel size, drawn bold or as a rim `outline` pixels wide around the letters, or
    // null when it is missing (told once on stderr). Each style is a font of its own: changing a font's
    // style throws away the letters it has drawn so far.
    static TTF_Font* At(int pixelSize, int outline = 0, bool bold = false);
    static bool Available();
    // The first letter of the text that the font has no glyph for, or 0 when it has them all.
    static char32_t MissingLetter(std::string_view text);
    // For a text about to be drawn: a letter the font lacks asks the platform for the whole font.
    static void AskForLetters(std::string_view text);
    // Draws from another file of the typeface from now on; every text is to be laid out again.
    static void UseFile(const std::string& file);
    // Changes with the font's file, so texts already laid out know they are stale.
    static int Generation() { return generation_; }

  private:
    static bool Load();
    static void Close();  // at exit, so leak checkers see every font given back
    static inline bool tried_ = false;
    static inline std::string path_;
    static inline std::map<std::tuple<int, int, bool>, TTF_Font*> open_;
    static inline int generation_ = 0;
};

}  // namespace sdl
