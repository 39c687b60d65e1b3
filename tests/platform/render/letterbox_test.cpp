/*
 * Checks how the 720 x 1280 virtual screen is fitted into a window, and how points are mapped
 * between window, virtual screen and world. The first test fits a box per window size and sends
 * points through it in both directions; the second needs no window, since world positions map
 * straight to virtual pixels.
 */
#include <gtest/gtest.h>

#include "platform/render/screen.h"

namespace {

TEST(Letterbox, FitsTheVirtualScreenAndMapsBothWays) {
    struct Row {
        const char* name;
        int width, height;
        float scale, offsetX, offsetY;
    };
    const Row rows[] = {
        {"exact", 720, 1280, 1, 0, 0},
        {"wide window: bars left and right", 1440, 1280, 1, 360, 0},
        {"tall window: bars above and below", 720, 1600, 1, 0, 160},
        {"half size", 360, 640, 0.5f, 0, 0},
        {"landscape full HD", 1920, 1080, 1080.0f / 1280, (1920 - 720 * 1080.0f / 1280) / 2, 0},
        {"high-density phone", 1440, 3200, 2, 0, 320},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const render::Letterbox box = render::FitLetterbox(row.width, row.height);
        EXPECT_FLOAT_EQ(box.scale, row.scale);
        EXPECT_NEAR(box.offsetX, row.offsetX, 1e-3);
        EXPECT_NEAR(box.offsetY, row.offsetY, 1e-3);

        const render::Point topLeft = box.ToVirtual({row.offsetX, row.offsetY});
        EXPECT_NEAR(topLeft.x, 0, 1e-3);
        EXPECT_NEAR(topLeft.y, 0, 1e-3);
        const render::Point centre = box.ToVirtual({row.width / 2.0f, row.height / 2.0f});
        EXPECT_NEAR(centre.x, 360, 1e-3);
        EXPECT_NEAR(centre.y, 640, 1e-3);
        // In several rows this point lies in a bar, so its virtual position is negative; the round
        // trip holds only if nothing is clamped.
        const render::Point back = box.ToOutput(box.ToVirtual({17, 23}));
        EXPECT_NEAR(back.x, 17, 1e-3);
        EXPECT_NEAR(back.y, 23, 1e-3);
        // Without a left bar, half the offset would be a point on the picture's edge and not
        // outside it.
        if (row.offsetX > 1) {
            EXPECT_FALSE(box.Inside(box.ToVirtual({row.offsetX / 2, row.height / 2.0f})))
                << "in the left bar";
        }
        EXPECT_TRUE(box.Inside(centre));
    }
}

// One unit is 640 pixels and y points up, so (-0.25, 0.5) gives 360 - 160 = 200 and 640 - 320 =
// 320. The depth of 3 changes nothing.
TEST(Letterbox, WorldUnitsToVirtualPixels) {
    struct Row {
        engine::Vec3 world;
        float x, y;
    };
    for (const Row& row : {Row{{0, 0, 0}, 360, 640}, Row{{0, 1, 0}, 360, 0}, Row{{0, -1, 0}, 360, 1280},
                           Row{{0.5625f, 0, 0}, 720, 640}, Row{{-0.25f, 0.5f, 3}, 200, 320}}) {
        const render::Point p = render::WorldToVirtual(row.world);
        EXPECT_FLOAT_EQ(p.x, row.x);
        EXPECT_FLOAT_EQ(p.y, row.y);
    }
}

}  // namespace
