// How the button under the pointer looks: lit while the pointer rests on it, darker and two pixels
// lower while it is held down, so a player sees what a click will reach before letting go.
#pragma once

#include "platform/render/draw_list.h"

namespace render {

enum class PointerState { Hovering, Held };

// Restyles, in a built list, what the topmost tappable widget under the pointer draws, its captions
// and other children included. Drawing only: the hit areas stay as they were.
void ApplyPointerLook(DrawList& list, Point pointerVirtualPx, PointerState state);

}  // namespace render
