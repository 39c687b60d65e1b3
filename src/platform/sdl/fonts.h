// The one typeface of the game, found by the platform's font lookup and opened once per pixel size and
// style.
#pragma once

#include <map>
#include <string>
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

  private:
    static bool Load();
    static void Close();  // at exit, so leak checkers see every font given back
    static inline bool tried_ = false;
    static inline std::string path_;
    static inline std::map<std::tuple<int, int, bool>, TTF_Font*> open_;
};

}  // namespace sdl
