// Where the game's typeface is: fontconfig natively, the font packed with the page in the browser.
#pragma once

#include <string>

namespace sdl {

// The font file of a family, or empty when there is none of that family.
std::string FindFontFile(const std::string& family);
// Where the lookup looked and what the player can do, said after "the font was not found".
std::string FontLookupHint();
// Where the font found holds only the game's own letters, fetches the whole typeface once and calls
// `arrived` with its file, later, on the main thread; elsewhere does nothing.
void FetchWholeFont(const std::string& family, const std::string& found,
                    void (*arrived)(const std::string& file));
// Gives back what the lookup holds.
void CloseFontLookup();

}  // namespace sdl
