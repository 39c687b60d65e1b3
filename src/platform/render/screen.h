// The virtual screen and the mappings between world units, virtual pixels and output pixels.
#pragma once

#include "platform/engine/vec.h"
#include "platform/engine/virtual_screen.h"

namespace render {

using engine::kPixelsPerUnit;
using engine::kVirtualHeight;
using engine::kVirtualWidth;

struct Point {
    float x = 0;
    float y = 0;
};

// Virtual pixels grow right and down from the top-left corner of the screen.
inline Point WorldToVirtual(engine::Vec3 world) {
    return {kVirtualWidth / 2.0f + world.x * kPixelsPerUnit,
            kVirtualHeight / 2.0f - world.y * kPixelsPerUnit};
}

// Where the virtual screen lands in an output of some size: uniformly scaled to fit, centred.
struct Letterbox {
    float scale = 1;
    float offsetX = 0;
    float offsetY = 0;

    Point ToOutput(Point virtualPx) const {
        return {offsetX + virtualPx.x * scale, offsetY + virtualPx.y * scale};
    }
    Point ToVirtual(Point outputPx) const {
        return {(outputPx.x - offsetX) / scale, (outputPx.y - offsetY) / scale};
    }
    bool Inside(Point virtualPx) const {
        return virtualPx.x >= 0 && virtualPx.y >= 0 && virtualPx.x < kVirtualWidth &&
               virtualPx.y < kVirtualHeight;
    }
};

Letterbox FitLetterbox(int outputWidth, int outputHeight);

}  // namespace render
