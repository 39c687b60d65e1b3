// Pictures by name, drawn in code by the game's catalogue and kept once drawn.
#pragma once

#include <optional>
#include <string_view>

#include "platform/render/bitmap.h"

namespace render {

struct ArtImage {
    Bitmap bitmap;
    int slice = 0;  // border in source pixels kept unstretched when drawn larger; 0 stretches the whole
    bool known = true;
};

// Draws the picture for a name, or nothing for a name it has no picture for.
using ArtCatalogue = std::optional<ArtImage> (*)(std::string_view name);

// Installs the catalogue that Art draws from; installing another one forgets what was drawn.
void SetArtCatalogue(ArtCatalogue catalogue);

// The picture for a name, drawn on first use and kept; a name without a picture gets the
// placeholder look and one line on the console.
const ArtImage& Art(std::string_view name);

}  // namespace render
