// Draws every picture of the game ahead of its first use, a few a frame while the logo shows, so that
// no frame of play waits for a picture to be drawn. For the window; a headless run draws on demand.
#pragma once

#include "platform/engine/scene.h"

namespace art {

void WarmUpArt(engine::Scene& scene);

}  // namespace art
