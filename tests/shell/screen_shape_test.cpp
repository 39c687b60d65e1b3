/*
 * Checks which panel scale, if any, is chosen for a screen's height divided by its width,
 * including sizes that give no usable ratio.
 */
#include "shell/screen_shape.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(ScreenShape, PanelScaleByHeightOverWidth) {
    struct Row {
        float width;
        float height;
        std::optional<float> scale;
    };
    const float inf = std::numeric_limits<float>::infinity();
    // The rows sit close to the steps: 1819 / 1000 = 1.819 gives no scale, while 1.82 gives 0.89.
    // Taller screens shrink further, down to 0.82 from 2.14 on.
    const Row rows[] = {
        {720, 1280, std::nullopt}, {1080, 1920, std::nullopt}, {1000, 1819, std::nullopt},
        {1000, 1820, 0.89f},       {1080, 2160, 0.89f},        {1000, 2010, 0.87f},
        {1000, 2070, 0.85f},       {1080, 2280, 0.85f},        {1000, 2120, 0.83f},
        {1000, 2140, 0.82f},       {1440, 3200, 0.82f},        {1280, 720, std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.width) + " x " + std::to_string(row.height));
        EXPECT_EQ(ScreenShapeScale(row.height / row.width, row.width), row.scale);
    }
    EXPECT_EQ(ScreenShapeScale(inf, 0), std::nullopt) << "a width of 0";
    // The ratio 2.2 lies between rows that give 0.82, so it is the width of 0 that rules the scale
    // out.
    EXPECT_EQ(ScreenShapeScale(2.2f, 0), std::nullopt);
    EXPECT_EQ(ScreenShapeScale(std::nanf(""), 1080), std::nullopt);
    EXPECT_EQ(ScreenShapeScale(inf, 1080), std::nullopt);
}

}  // namespace
