// The game's pictures, drawn in code by name: monsters, rank badges, unit figures, buttons, icons.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/render/bitmap.h"

namespace render {

struct ArtImage {
    Bitmap bitmap;
    int slice = 0;  // border in source pixels kept unstretched when drawn larger; 0 stretches the whole
    bool known = true;
};

// The picture for a name, drawn on first use and kept; an unknown name gets the placeholder
// look and one line on the console.
const ArtImage& Art(std::string_view name);
// Draws afresh, without the cache or the console line.
ArtImage DrawArt(std::string_view name);
// Every name with a look of its own.
const std::vector<std::string>& ArtNames();

}  // namespace render
