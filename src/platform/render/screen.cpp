/*
 * Fits the virtual screen into the output at one uniform scale and centres it, splitting the
 * leftover space evenly.
 */
#include "platform/render/screen.h"

#include <algorithm>

namespace render {

Letterbox FitLetterbox(int outputWidth, int outputHeight) {
    // Sizes below one count as one, which keeps the scale above zero.
    const float w = static_cast<float>(std::max(outputWidth, 1));
    const float h = static_cast<float>(std::max(outputHeight, 1));
    Letterbox box;
    box.scale = std::min(w / kVirtualWidth, h / kVirtualHeight);
    box.offsetX = (w - kVirtualWidth * box.scale) / 2;
    box.offsetY = (h - kVirtualHeight * box.scale) / 2;
    return box;
}

}  // namespace render
