/*
 * Lowers the panel scale in steps as screens get taller, from 0.89 at a ratio of 1.82 to 0.82 from
 * 2.14 on.
 */
#include "shell/screen_shape.h"

#include <cmath>

std::optional<float> ScreenShapeScale(float wh, float width) {
    if (width == 0 || !std::isfinite(wh) || wh < 1.82f) return std::nullopt;
    if (wh < 2.01f) return 0.89f;
    if (wh < 2.07f) return 0.87f;
    if (wh < 2.12f) return 0.85f;
    if (wh < 2.14f) return 0.83f;
    return 0.82f;
}
