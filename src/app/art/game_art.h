// What the game's pictures are: every image name it uses and how each is drawn.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/art.h"

namespace art {

// The picture for a name, or nothing for a name the game does not use.
std::optional<render::ArtImage> DrawGameArt(std::string_view name);
// Every name with a look of its own.
const std::vector<std::string>& GameArtNames();
// True for the art of a button at rest: one that cannot act now (unaffordable, at its maximum,
// waiting, or greyed).
bool LooksResting(std::string_view name);
// Makes the game's pictures the ones the renderer draws.
void InstallGameArt();

}  // namespace art
