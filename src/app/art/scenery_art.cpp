/*
 * Paints the pictures for tiles, castle, lane, backgrounds, units and switches in code. SceneryArt
 * runs through a chain of name tests; the branch that matches makes a bitmap, draws on it through
 * a Pen bound to that bitmap and returns it, so branches share no state. Within a branch the order
 * of strokes matters: dark outline shapes go first and smaller coloured ones cover their middle.
 * Coordinates are pixels, with y growing downward. An unknown name gives nullopt.
 */
#include <algorithm>
#include <cmath>

#include "app/art/art_kit.h"
#include "app/art/catalogue_parts.h"

namespace art {

std::optional<ArtImage> SceneryArt(std::string_view name) {
    if (name == "Tile" || name == "TileLocked") {
        ArtImage art = Icon(128);
        Pen pen(art.bitmap);
        const bool locked = name == "TileLocked";
        const Rgba base = locked ? Rgba{52, 56, 68, 255} : Rgba{86, 106, 136, 255};
        pen.RoundRect(4, 4, 124, 124, 16, Shade(base, 0.7f));
        // The face ends at y 116 but the plate under it at 124, so 8 pixels of rim show below and
        // 4 on the other sides, which makes the tile look raised.
        pen.RoundRect(8, 8, 120, 116, 13, base);
        pen.RoundRect(16, 14, 112, 40, 8, WithAlpha(kWhiteInk, locked ? 14 : 30));
        if (locked) {
            Arc(pen, {64, 56}, 16, 180, 360, 7, kGrey);
            // The arc of radius 16 round x 64 ends at 48 and 80. The two legs carry it on to y 64,
            // behind the lock's body, which starts at 62 and hides their ends.
            pen.Line({48, 56}, {48, 64}, 7, kGrey);
            pen.Line({80, 56}, {80, 64}, 7, kGrey);
            pen.RoundRect(40, 62, 88, 96, 6, kGrey);
            pen.Circle({64, 76}, 5, Shade(base, 0.7f));
        }
        return art;
    }
    if (name == "Castle") {
        ArtImage art{Bitmap(512, 192), 0, true};
        Pen pen(art.bitmap);
        const Rgba stone{168, 164, 176, 255};
        auto wallPart = [&](float x0, float y0, float x1, float y1, int teeth) {
            pen.RoundRect(x0 - 3, y0 - 3, x1 + 3, y1 + 3, 4, kInk);
            pen.RoundRect(x0, y0, x1, y1, 3, stone);
            // Teeth and gaps are equally wide with a tooth at both ends, so n teeth take 2n - 1
            // widths. A tower 100 wide with 3 teeth gets tw 20, with teeth at 0, 40 and 80 from
            // its left edge.
            const float tw = (x1 - x0) / (teeth * 2 - 1);
            for (int i = 0; i < teeth; ++i) {
                const float tx = x0 + i * 2 * tw;
                pen.RoundRect(tx - 3, y0 - 20, tx + tw + 3, y0 + 2, 3, kInk);
                // Reaching 2 pixels into the wall covers the ink along its top edge, so tooth and
                // wall read as one piece.
                pen.RoundRect(tx, y0 - 17, tx + tw, y0 + 2, 2, stone);
            }
        };
        wallPart(60, 90, 452, 188, 9);
        wallPart(8, 40, 108, 188, 3);
        wallPart(404, 40, 504, 188, 3);
        // Odd rows shift by 17, half the pitch of 34. The gate has to be drawn afterwards, since
        // it covers the bricks in the middle.
        for (int row = 0; row < 3; ++row)  // a hint of masonry
            for (int col = 0; col < 8; ++col)
                pen.RoundRect(124 + col * 34.0f + (row % 2) * 17, 108 + row * 22.0f,
                              148 + col * 34.0f + (row % 2) * 17, 122 + row * 22.0f, 3, Shade(stone, 0.88f));
        pen.RoundRect(220, 118, 292, 190, 30, kInk);
        pen.RoundRect(226, 124, 286, 190, 26, kWood);
        for (float x : {58.0f, 454.0f}) {
            pen.Line({x, 20}, {x, -4}, 4, kInk);
            pen.Polygon({{x, -2}, {x + 30, 6}, {x, 14}}, kRed);
            pen.RoundRect(x - 10, 70, x + 10, 100, 8, kInk);
        }
        return art;
    }
    if (name == "CastleLine") {
        ArtImage art{Bitmap(256, 16), 0, true};
        Pen pen(art.bitmap);
        pen.RoundRect(0, 2, 256, 14, 4, kRed);
        // Dashes of 16 with gaps of 16 and 8 left at both ends, so copies laid side by side keep
        // the rhythm.
        for (int i = 0; i < 8; ++i) pen.RoundRect(8 + i * 32.0f, 6, 24 + i * 32.0f, 10, 2, kWhiteInk);
        return art;
    }
    if (name == "Arrow") {  // drawn pointing up
        ArtImage art{Bitmap(24, 96), 0, true};
        Pen pen(art.bitmap);
        pen.Line({12, 16}, {12, 86}, 5, kInk);
        pen.Line({12, 16}, {12, 86}, 3, {214, 170, 110, 255});
        pen.Polygon({{12, 1}, {21, 22}, {3, 22}}, kInk);
        pen.Polygon({{12, 4}, {18, 20}, {6, 20}}, kSilver);
        pen.Polygon({{12, 72}, {22, 94}, {12, 88}}, kRed);
        pen.Polygon({{12, 72}, {2, 94}, {12, 88}}, kRed);
        return art;
    }
    if (name == "HitMark") {
        ArtImage art = Icon(64);
        Pen pen(art.bitmap);
        pen.Star({32, 32}, 30, 12, 8, kOrange, -90);
        // Turned 22.5 degrees from the larger star, half the 45 between eight points, so its tips
        // fall between the others.
        pen.Star({32, 32}, 20, 9, 8, {255, 226, 90, 255}, -67.5f);
        pen.Circle({32, 32}, 7, kWhiteInk);
        return art;
    }
    if (name == "PanelFrame") {
        ArtImage art{Bitmap(96, 96), 30, true};
        Pen pen(art.bitmap);
        pen.RoundRect(0, 0, 96, 96, 26, kInk);
        pen.RoundRect(4, 4, 92, 92, 22, {214, 178, 96, 255});
        pen.RoundRect(9, 9, 87, 87, 18, {40, 48, 72, 240});
        return art;
    }
    if (name == "PlayBackground" || name == "TitleBackground") {
        // Small and soft: it is stretched over the whole screen.
        const bool title = name == "TitleBackground";
        ArtImage art{Bitmap(144, 256), 0, true};
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 144; ++x) {
                const float t = y / 255.0f;
                const Rgba top = title ? Rgba{58, 44, 110, 255} : Rgba{26, 38, 58, 255};
                const Rgba bottom = title ? Rgba{236, 138, 92, 255} : Rgba{34, 58, 52, 255};
                // The difference is an int, so a channel may also fall from top to bottom. Title
                // red in row 51 has t 0.2: 58 + 178 * 0.2 = 93.6, rounded to 94.
                auto lerp = [t](std::uint8_t a, std::uint8_t b) {
                    return static_cast<std::uint8_t>(std::lround(a + (b - a) * t));
                };
                art.bitmap.At(x, y) = {lerp(top.r, bottom.r), lerp(top.g, bottom.g), lerp(top.b, bottom.b),
                                       255};
            }
        Pen pen(art.bitmap);
        if (title) {
            pen.Ellipse({30, 250}, 90, 56, {70, 52, 96, 255});
            pen.Ellipse({130, 262}, 80, 60, {52, 40, 80, 255});
            // Multiples wrapped by a modulus scatter the stars without a random source, so each
            // run paints the same sky. Star 4 lands at x 212 % 144 = 68 and y 116 % 110 = 6.
            for (int i = 0; i < 14; ++i)
                pen.Circle({static_cast<float>((i * 53) % 144), static_cast<float>((i * 29) % 110)}, 0.9f,
                           WithAlpha(kWhiteInk, 200));
        } else {
            for (int i = 0; i < 40; ++i)
                pen.Ellipse({static_cast<float>((i * 37) % 144), 90 + static_cast<float>((i * 61) % 166)}, 3,
                            1.5f, WithAlpha(kWhiteInk, 18));
        }
        return art;
    }
    if (name == "Lane") {
        ArtImage art{Bitmap(64, 256), 0, true};
        Pen pen(art.bitmap);
        pen.RoundRect(4, 0, 60, 256, 10, {92, 74, 58, 255});
        pen.RoundRect(10, 0, 54, 256, 8, {128, 104, 78, 255});
        for (int i = 0; i < 12; ++i)
            pen.Ellipse({18.0f + (i * 13) % 28, 10.0f + i * 21}, 3, 2, {108, 88, 66, 255});
        return art;
    }
    if (name == "UnitFrame") {  // a thin rim around a unit's cell, open in the middle
        ArtImage art = Icon(96);
        Pen pen(art.bitmap);
        // The lambda returns a signed distance to the rim. The abs calls fold the point into one
        // quadrant of a box of half size 44 round (48, 48) with corner radius 12; abs(box) - 1.5
        // is negative only within 1.5 pixels of its outline. At (92, 48) box is 0 and the result
        // -1.5, on the rim; at the centre box is -44 and the result 42.5, outside it.
        pen.Shape(0, 0, 96, 96, WithAlpha(kGold, 150), [](Vec2 p) {
            const float qx = std::abs(p.x - 48) - 44 + 12;
            const float qy = std::abs(p.y - 48) - 44 + 12;
            const float box =
                std::sqrt(std::max(qx, 0.0f) * std::max(qx, 0.0f) + std::max(qy, 0.0f) * std::max(qy, 0.0f)) +
                std::min(std::max(qx, qy), 0.0f) - 12;
            return std::abs(box) - 1.5f;
        });
        return art;
    }
    if (name == "UnitBody") {  // tinted by the unit's colour, so drawn light
        ArtImage art = Icon(96);
        Pen pen(art.bitmap);
        pen.Ellipse({48, 78}, 40, 14, WithAlpha(kInk, 90));
        pen.Circle({48, 50}, 40, {200, 204, 212, 255});
        pen.Circle({48, 46}, 34, kWhiteInk);
        return art;
    }
    if (name == "ToggleOn" || name == "ToggleOff") {
        const bool on = name == "ToggleOn";
        ArtImage art{Bitmap(128, 64), 0, true};
        Pen pen(art.bitmap);
        pen.RoundRect(2, 6, 126, 58, 26, kInk);
        pen.RoundRect(6, 10, 122, 54, 22, on ? kGreen : Rgba{96, 100, 112, 255});
        // The knob sits 30 to either side of the middle at 64, so both states mirror each other.
        const Vec2 knob{on ? 94.0f : 34.0f, 32};
        pen.Circle(knob, 24, kInk);
        pen.Circle(knob, 20, kWhiteInk);
        if (on) pen.Line({26, 32}, {52, 32}, 5, WithAlpha(kWhiteInk, 180));
        return art;
    }
    return std::nullopt;
}

}  // namespace art
