// Where the game's typeface is: fontconfig natively, the font packed with the page in the browser.
#pragma once

#include <string>

namespace sdl {

// The font file of a family, or empty when there is none of that family.
std::string FindFontFile(const std::string& family);
// Where the lookup looked and what the player can do, said after "the font was not found".
std::string FontLookupHint();
// Gives back what the lookup holds.
void CloseFontLookup();

}  // namespace sdl
