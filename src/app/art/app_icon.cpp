/*
 * Paints the game's icon in two stages: a full square scene, then a rounded cut of it laid over an
 * ink rim. The scene is built back to front on one bitmap, from sky to king, so each step covers
 * what lies behind it. Shapes are given in design units, which the pen's scale turns into pixels.
 */
#include "app/art/app_icon.h"

#include <cmath>

#include "app/art/art_kit.h"
#include "app/art/catalogue_parts.h"

namespace art {

namespace {

constexpr float kDesign = 128;  // the icon is laid out on a 128-unit square
// The first rank past the six groups of six, so UnitFigure gives it a crown but not the cape of
// group 7.
constexpr int kKingRank = 37;
constexpr Rgba kStone{168, 164, 176, 255};

void Sky(Bitmap& scene) {
    const Rgba top{58, 44, 110, 255};
    const Rgba bottom{236, 138, 92, 255};
    for (int y = 0; y < scene.Height(); ++y) {
        const float t = (y + 0.5f) / scene.Height();
        auto lerp = [t](std::uint8_t a, std::uint8_t b) {
            return static_cast<std::uint8_t>(std::lround(a + (b - a) * t));
        };
        const Rgba row{lerp(top.r, bottom.r), lerp(top.g, bottom.g), lerp(top.b, bottom.b), 255};
        for (int x = 0; x < scene.Width(); ++x) scene.At(x, y) = row;
    }
}

void Tower(Pen& pen, float x0, float x1, float top) {
    pen.RoundRect(x0 - 2, top - 2, x1 + 2, 130, 3, kInk);
    pen.RoundRect(x0, top, x1, 130, 2, kStone);
    // Fifths of the width make three teeth and two gaps: from 4 to 30 a tooth is 5.2 wide, and
    // they start at 4, 14.4 and 24.8.
    const float tooth = (x1 - x0) / 5;
    for (int i = 0; i < 3; ++i) {
        const float tx = x0 + i * 2 * tooth;
        pen.RoundRect(tx - 2, top - 9, tx + tooth + 2, top + 1, 2, kInk);
        pen.RoundRect(tx, top - 7, tx + tooth, top + 1, 1.5f, kStone);
    }
    pen.RoundRect((x0 + x1) / 2 - 3, top + 10, (x0 + x1) / 2 + 3, top + 22, 3, kInk);  // a window
}

void Castle(Pen& pen) {
    pen.RoundRect(-4, 70, 132, 130, 3, kInk);
    pen.RoundRect(-4, 72, 132, 130, 2, kStone);
    for (int row = 0; row < 3; ++row)  // a hint of masonry
        for (int col = -1; col < 9; ++col) {
            // Odd rows shift by half a step; column -1 fills the gap this would leave at the left
            // edge.
            const float x = col * 16.0f + (row % 2) * 8;
            pen.RoundRect(x, 80 + row * 10.0f, x + 11, 86 + row * 10.0f, 2, Shade(kStone, 0.88f));
        }
    Tower(pen, 4, 30, 42);
    Tower(pen, 98, 124, 42);
    pen.Line({111, 33}, {111, 18}, 2, kInk);  // a flag on the right tower
    pen.Polygon({{111, 18}, {97, 22}, {111, 26}}, kRed);
}

}  // namespace

render::Bitmap DrawAppIcon(int size) {
    const float scale = size / kDesign;
    Bitmap scene(size, size);
    Sky(scene);
    Pen pen(scene, scale, {0, 0});
    pen.Circle({80, 30}, 13, {255, 214, 130, 255});
    for (const Vec2 star : {Vec2{22, 18}, Vec2{50, 12}, Vec2{64, 30}, Vec2{36, 34}})
        pen.Circle(star, 1.4f, WithAlpha(kWhiteInk, 210));
    Castle(pen);
    // The king of the bowmen stands in front, large enough to read at the smallest size.
    const float figure = 0.7f;
    // The offset keeps the figure centred and standing low: 64 * 0.7 + 19.2 is 64 again, and 120 *
    // 0.7 + 38 is 122.
    Pen front(scene, scale * figure, {(64 - 64 * figure) * scale, (122 - 120 * figure) * scale});
    front.Ellipse({64, 120}, 34, 7, WithAlpha(kInk, 110));
    UnitFigure(front, kKingRank);

    // Cut the scene to a rounded square with the game's ink rim, clear outside.
    Bitmap icon(size, size);
    Pen rim(icon, scale, {0, 0});
    rim.RoundRect(4, 4, 124, 124, 26, kInk);
    Bitmap mask(size, size);
    Pen(mask, scale, {0, 0}).RoundRect(7, 7, 121, 121, 23, kWhiteInk);
    // Only the mask's alpha counts, as coverage from 0 to 1. Its edge lies 3 units inside the
    // rim's, so that much ink stays visible.
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) icon.Blend(x, y, scene.At(x, y), mask.At(x, y).a / 255.0f);
    return icon;
}

}  // namespace art
