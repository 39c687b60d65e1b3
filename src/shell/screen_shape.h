// How much the panels shrink on screens taller than the game's shape.
#pragma once

#include <optional>

// The panel scale for a screen of height / width `wh`, none when the panels stay as they are
// (the usual shapes, a width of 0 and a ratio that is not a finite number).
std::optional<float> ScreenShapeScale(float wh, float width);
