// The one typeface of the game, found through fontconfig and opened once per pixel size.
#pragma once

#include <map>
#include <string>

typedef struct _TTF_Font TTF_Font;

namespace sdl {

// The file fontconfig picks for a family, or empty when it has nothing of that family.
std::string FindFontFile(const std::string& family);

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
