/*
 * Draws small scenes into an off-screen canvas and compares chosen pixels, or the extent of the
 * drawn ink, with the expected colours and boxes. A test fills the scene of a Render, takes one
 * Shot and reads the finished bitmap, so objects have to be set up before the shot. Scene
 * positions count from the middle of a 720 by 1280 picture with y upward, while bitmap rows count
 * downward from the top: scene (x, y) lands on pixel (360 + x, 640 - y). Tests or parts that need
 * text are skipped where the font is not available.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/render/art.h"
#include "platform/sdl/fonts.h"
#include "platform/sdl/offscreen.h"
#include "platform/sdl/painter.h"
#include "platform/ui/label.h"
#include "platform/ui/progress_bar.h"
#include "platform/ui/scroll_grid.h"
#include "platform/ui/sprite.h"
#include "support/temp_folder.h"
#include "support/ui_scene.h"

namespace {

// Compares red, green and blue separately, so a difference of 8 in all three still passes. Alpha
// is left out of the comparison.
bool Near(render::Rgba a, render::Rgba b, int tolerance = 8) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

::testing::AssertionResult Is(const render::Bitmap& shot, int x, int y, render::Rgba want) {
    // The result carries its own message, so a failed EXPECT_TRUE(Is(...)) reports the position
    // and both colours instead of just "false".
    const render::Rgba got = shot.At(x, y);
    if (Near(got, want)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "pixel (" << x << "," << y << ") is " << int(got.r) << "," << int(got.g) << "," << int(got.b)
           << ", want " << int(want.r) << "," << int(want.g) << "," << int(want.b);
}

struct Render : UiScene {
    // Makes a new canvas for the shot and returns the pixels by value, so the bitmap stays valid
    // after the canvas is destroyed here.
    render::Bitmap Shot() {
        sdl::Offscreen canvas;
        EXPECT_EQ(canvas.Error(), "");
        canvas.Draw(scene);
        return canvas.Pixels();
    }
    // Expected colours come from the loaded art itself, so a test does not spell out what the
    // picture looks like.
    static render::Rgba ArtCentre(const char* name) {
        const render::Bitmap& b = render::Art(name).bitmap;
        return b.At(b.Width() / 2, b.Height() / 2);
    }
};

TEST(RenderScene, SpriteLabelAndBarLandAtTheirPixels) {
    Render s;
    s.Add("Plain", -200, 300).AddBehaviour<ui::Sprite>(100, 100, "Tile");
    s.Add("Tinted", 200, 300).AddBehaviour<ui::Sprite>(100, 100, "Tile").tint = {1, 0, 0, 1};
    auto& bar = s.Add("Bar", 0, -400).AddBehaviour<ui::ProgressBar>(400, 40);
    // The bar is centred on pixel (360, 1040) and covers columns 160 to 559. A quarter of its 400
    // pixels is 100, so the fill ends before column 260: column 200 shows the fill, column 300 the
    // back.
    bar.value = 0.25f;
    bar.fill = {0, 1, 0, 1};
    bar.back = {0, 0, 1, 1};
    auto& label = s.Add("Lbl", 0, 0).AddBehaviour<ui::Label>(300, 100, 64);
    label.text = "HI 한";
    label.color = {1, 1, 0, 1};

    const render::Bitmap shot = s.Shot();
    ASSERT_EQ(shot.Width(), 720);
    ASSERT_EQ(shot.Height(), 1280);
    const render::Rgba tile = Render::ArtCentre("Tile");
    EXPECT_TRUE(Is(shot, 160, 340, tile));
    // The tint multiplies the art: red times 1 stays, green and blue times 0 vanish.
    EXPECT_TRUE(Is(shot, 560, 340, {tile.r, 0, 0, 255}));
    EXPECT_TRUE(Is(shot, 160 + 60, 340, sdl::kBackground)) << "just right of the plain tile";
    EXPECT_TRUE(Is(shot, 200, 1040, {0, 255, 0, 255})) << "filled quarter";
    EXPECT_TRUE(Is(shot, 300, 1040, {0, 0, 255, 255})) << "empty rest";
    EXPECT_TRUE(Is(shot, 360, 1040 + 25, sdl::kBackground)) << "below the bar";
    EXPECT_TRUE(Is(shot, 700, 20, sdl::kBackground));

    // The skip comes after the checks that need no font, so those still run on a machine without
    // it.
    if (!sdl::Fonts::Available()) GTEST_SKIP() << "no NanumGothic: text is not drawn";
    int yellow = 0;
    int strayYellow = 0;
    for (int y = 540; y < 740; ++y)
        for (int x = 110; x < 610; ++x) {
            const render::Rgba p = shot.At(x, y);
            const bool isYellow = p.r > 200 && p.g > 200 && p.b < 80;
            // The label's 300 by 100 box around (360, 640). The scan reaches 100 columns and 50
            // rows beyond it to catch text that spills over.
            const bool inBox = x >= 210 && x < 510 && y >= 590 && y < 690;
            (inBox ? yellow : strayYellow) += isYellow;
        }
    EXPECT_GT(yellow, 300) << "the text's strokes, in its colour";
    EXPECT_EQ(strayYellow, 0) << "nothing outside the label's box";
}

TEST(RenderScene, RotationDepthActivationAndClipping) {
    Render s;
    // An arrow, drawn pointing up, turned a quarter clockwise: it points right.
    auto& arrow = s.Add("Arrow", 0, 300);
    // Negative angles turn clockwise.
    arrow.localRotation = -90;
    arrow.AddBehaviour<ui::Sprite>(72, 288, "Arrow");
    // Siblings at one place: the higher depth is drawn on top whatever the order; hidden ones not at all.
    auto& red = s.Add("Red", -200, -200).AddBehaviour<ui::Sprite>(100, 100, "Tile");
    red.tint = {1, 0, 0, 1};
    // Red is added before Blue, so if the order of adding decided, Blue would cover it.
    red.depth = 1;
    s.Add("Blue", -200, -200).AddBehaviour<ui::Sprite>(100, 100, "Tile").tint = {0, 0, 1, 1};
    auto& hidden = s.Add("Hidden", -200, -200);
    hidden.AddBehaviour<ui::Sprite>(100, 100, "Tile").tint = {0, 1, 0, 1};
    hidden.SetActive(false);
    // A grid shows its rows only inside itself.
    auto& grid = s.Add("Grid", 200, -200);
    // The grid's own box is 100 by 100 around pixel (560, 840), columns 510 to 609. The 300 wide
    // row is larger than that, so column 590 must show it and column 640 must not.
    grid.AddBehaviour<ui::ScrollGrid>(100, 100, 300, 300, 1);
    s.Add("Row", 0, 0, &grid).AddBehaviour<ui::Sprite>(300, 300, "Tile");

    const render::Bitmap shot = s.Shot();
    const render::Rgba tile = Render::ArtCentre("Tile");
    const render::Bitmap& art = render::Art("Arrow").bitmap;
    // The sprite shows one art pixel as three. The tip is 144 pixels from the centre, so 102 to
    // the right is 42 from the tip, which is art row 14. In the same way 108 to the left is 252
    // from the tip, art row 84, and 6 down is art column 14.
    EXPECT_TRUE(Is(shot, 360 + 102, 340, art.At(12, 14))) << "the head, now on the right";
    EXPECT_TRUE(Is(shot, 360 - 108, 340 + 6, art.At(14, 84))) << "the feathers, now on the left";
    // Unturned, the 288 high arrow would reach up to row 196 and cover this pixel.
    EXPECT_TRUE(Is(shot, 360, 340 - 60, sdl::kBackground)) << "nothing above the turned shaft";
    EXPECT_TRUE(Is(shot, 160, 840, {tile.r, 0, 0, 255})) << "depth 1 above depth 0";
    EXPECT_TRUE(Is(shot, 560 + 30, 840, tile)) << "row inside the grid";
    EXPECT_TRUE(Is(shot, 560 + 80, 840, sdl::kBackground)) << "row clipped outside the grid";
}

// The first and last column and row of a region that differ from the background; x1 < x0 if none.
struct InkBounds {
    // The start values lie outside a picture on the far side, so the first ink pixel replaces all
    // four.
    int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1;
};
// Scans the full width of rows fromY up to but not including toY.
InkBounds InkIn(const render::Bitmap& shot, int fromY, int toY) {
    InkBounds ink;
    for (int y = fromY; y < toY; ++y)
        for (int x = 0; x < shot.Width(); ++x) {
            // The tolerance is wider than in the pixel checks, so the faintest edges of smoothed
            // glyphs do not count as ink.
            if (Near(shot.At(x, y), sdl::kBackground, 24)) continue;
            ink = {std::min(ink.x0, x), std::min(ink.y0, y), std::max(ink.x1, x), std::max(ink.y1, y)};
        }
    return ink;
}

TEST(RenderScene, OneLineLabelsKeepTheirAlignedEdgeAndShrinkALongTextIntoTheirBox) {
    if (!sdl::Fonts::Available()) GTEST_SKIP() << "no NanumGothic: text is not drawn";
    const ui::Align aligns[] = {ui::Align::Left, ui::Align::Center, ui::Align::Right};
    // Two digits fit the box easily and test the alignment; sixty are far too wide and test the
    // shrinking.
    for (const std::string& text : {std::string("88"), std::string(60, '8')}) {
        SCOPED_TRACE(text);
        Render s;
        for (int i = 0; i < 3; ++i) {
            auto& label =
                s.Add("Lbl" + std::to_string(i), 0, 300.0f - 300.0f * i).AddBehaviour<ui::Label>(200, 40);
            label.text = text;
            label.align = aligns[i];
            label.oneLine = true;
        }
        const render::Bitmap shot = s.Shot();
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            // The box spans columns 260 to 459 and rows 320 + 300 i to 359 + 300 i; the band around it is
            // 200 rows, so any wrapped line would show.
            const InkBounds ink = InkIn(shot, 240 + 300 * i, 440 + 300 * i);
            // Stops here when nothing was drawn, as the start values would make the checks below
            // meaningless.
            ASSERT_GE(ink.x1, ink.x0) << "drawn";
            EXPECT_GE(ink.x0, 260);
            EXPECT_LE(ink.x1, 459);
            EXPECT_GE(ink.y0, 320 + 300 * i);
            EXPECT_LE(ink.y1, 359 + 300 * i);
            if (text.size() > 2) {
                EXPECT_GT(ink.x1 - ink.x0, 150) << "shrunk to fill the box, not cut to a part of it";
                continue;
            }
            // Distances from the left edge, the middle and the right edge, in the order of aligns,
            // so edges[i] is the one that belongs to label i.
            const int edges[] = {ink.x0 - 260, (ink.x0 + ink.x1) / 2 - 360, 459 - ink.x1};
            EXPECT_NEAR(edges[i], 0, 6) << "the text stands at its aligned edge, or in the middle";
        }
    }
}

TEST(Screenshot, WritesAPngWithoutAWindow) {
    Render s;
    s.Add("Mon", 0, 0).AddBehaviour<ui::Sprite>(128, 128, "Mon03");
    const TempFolder folder("screenshot");
    const std::filesystem::path path = folder.Path() / "shot.png";
    ASSERT_EQ(sdl::SaveScreenshot(s.scene, path.string()), "");
    std::ifstream file(path, std::ios::binary);
    char signature[8] = {};
    file.read(signature, 8);
    // A PNG file starts with a byte that is not text, followed by the letters PNG, hence the
    // offset of 1.
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");

    // Success is an empty string; a failure returns a message, which has to name the path that
    // could not be written.
    const std::string error = sdl::SaveScreenshot(s.scene, "/no/such/folder/shot.png");
    EXPECT_NE(error.find("/no/such/folder/shot.png"), std::string::npos) << error;
}

}  // namespace
