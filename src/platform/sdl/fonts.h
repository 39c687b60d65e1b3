// The one typeface of the game, found by the platform's font lookup and opened once per pixel size.
#pragma once

#include <map>
#include <string>

#include "platform/sdl/font_lookup.h"

typedef struct _TTF_Font TTF_Font;

namespace sdl {

class Fonts {
  public:
    // The game's font at a pixel size, or null when it is missing (told once on stderr).
    static TTF_Font* At(int pixelSize);
    static bool Available();

  private:
    static bool Load();
    static void Close();  // at exit, so leak checkers see every font given back
    static inline bool tried_ = false;
    static inline std::string path_;
    static inline std::map<int, TTF_Font*> open_;
};

}  // namespace sdl
