/*
 * Builds a monster from its index alone, so the same index always gives the same picture. Two
 * numbers taken from the index choose the body and what is attached to it, and further arithmetic
 * on it sets colour, eye count, gaze and mouth. The parts are painted from back to front:
 * attachments, body, belly, eyes, mouth. Moving a step would change what hides what.
 */
#include <cmath>

#include "app/art/art_kit.h"
#include "app/art/catalogue_parts.h"

namespace art {

// ---- monsters: body shape by index mod 5, horns or ears by index div 5, colour by a golden-angle hue

void Monster(Pen& pen, int index) {
    // For 0 to 24 each index gives its own pair of shape and extra: 13 gives shape 3 and extra 2,
    // a ghost with one horn.
    const int shape = index % 5;
    const int extra = index / 5;
    // Each index turns the hue by 137.508 degrees, so neighbours look clearly different. Index 3
    // gives 412.524 + 20 = 432.524, which wraps to about 72.5.
    const Rgba body = FromHsv(std::fmod(index * 137.508f + 20, 360.0f), 0.55f, 0.88f);
    const Rgba dark = Shade(body, 0.62f);
    // Ten below the middle of the 128 canvas, to leave headroom: the outline of the single horn
    // reaches up to 74 - 68 * 1.08, just above y = 0.56. Everything else is placed relative to
    // this point.
    const Vec2 c{64, 74};

    // what sits behind the body
    switch (extra) {
        case 1:  // two curved horns
            // Multiplying x by side mirrors one set of points, so the left and right horns cannot
            // drift apart.
            for (int side : {-1, 1}) {
                const std::vector<Vec2> horn{{side * 18.0f, -26}, {side * 40.0f, -60}, {side * 34.0f, -22}};
                // The points are relative to c, so the scale of 1.1 works from the body's centre
                // and the rim shows most at the tip, which moves from -60 to -66.
                pen.Polygon(Translate(horn, c.x, c.y, 1.1f), kInk);
                pen.Polygon(Translate(horn, c.x, c.y), Rgba{240, 232, 210, 255});
            }
            break;
        case 2: {  // one horn
            const std::vector<Vec2> horn{{-9, -30}, {0, -68}, {9, -30}};
            pen.Polygon(Translate(horn, c.x, c.y, 1.08f), kInk);
            pen.Polygon(Translate(horn, c.x, c.y), kGold);
            break;
        }
        case 3:  // antennae
            for (int side : {-1, 1}) {
                pen.Line({c.x + side * 12.0f, c.y - 30}, {c.x + side * 28.0f, c.y - 58}, 7, kInk);
                pen.Line({c.x + side * 12.0f, c.y - 30}, {c.x + side * 28.0f, c.y - 58}, 3, dark);
                pen.Circle({c.x + side * 28.0f, c.y - 58}, 8, kInk);
                pen.Circle({c.x + side * 28.0f, c.y - 58}, 5.5f, FromHsv(index * 53.0f, 0.7f, 1));
            }
            break;
        case 4:  // pointed ears
            for (int side : {-1, 1}) {
                const std::vector<Vec2> ear{{side * 14.0f, -30}, {side * 40.0f, -56}, {side * 38.0f, -14}};
                pen.Polygon(Translate(ear, c.x, c.y, 1.12f), kInk);
                pen.Polygon(Translate(ear, c.x, c.y), body);
            }
            break;
        // Taken for extra 0, the first five monsters. The body painted later covers the upper part
        // of the feet.
        default:  // feet
            pen.Ellipse({c.x - 20, c.y + 42}, 14, 9, kInk);
            pen.Ellipse({c.x + 20, c.y + 42}, 14, 9, kInk);
            break;
    }

    // g pushes the shape outward on each side, so Outlined can use one routine for both the ink
    // edge and the fill. A new shape has to add g to every part, or its outline will have gaps.
    auto drawBody = [&](float g, Rgba colour) {
        switch (shape) {
            case 0:
                pen.Circle(c, 42 + g, colour);
                break;
            case 1:
                pen.Ellipse(c, 32 + g, 46 + g, colour);
                break;
            case 2:
                pen.RoundRect(c.x - 42 - g, c.y - 38 - g, c.x + 42 + g, c.y + 38 + g, 16 + g, colour);
                break;
            case 3:  // ghost: dome with a scalloped hem
                pen.Circle({c.x, c.y - 8}, 36 + g, colour);
                pen.RoundRect(c.x - 36 - g, c.y - 8, c.x + 36 + g, c.y + 28 + g, 2, colour);
                // Three circles at -24, 0 and +24 from the centre form the hem; they overlap the
                // box above, so no seam shows.
                for (int k = 0; k < 3; ++k) pen.Circle({c.x - 24 + 24.0f * k, c.y + 30}, 12 + g, colour);
                break;
            default:
                pen.Star(c, 50 + g, 38 + g, 10, colour);
                break;
        }
    };
    pen.Outlined(4, kInk, body, drawBody);
    pen.Ellipse({c.x, c.y + 16}, 22, 14, Shade(body, 1.3f));  // belly

    // eyes: one, two or three, each with a pupil looking slightly aside
    const int eyes = 1 + (index + extra) % 3;
    // A lone eye is larger. Index 7 has extra 1, so 1 + (7 + 1) % 3 gives three eyes of radius 10.
    const float eyeR = eyes == 1 ? 14 : 10;
    std::vector<Vec2> at;
    if (eyes == 1) at = {{c.x, c.y - 12}};
    if (eyes == 2) at = {{c.x - 15, c.y - 12}, {c.x + 15, c.y - 12}};
    if (eyes == 3) at = {{c.x - 18, c.y - 8}, {c.x + 18, c.y - 8}, {c.x, c.y - 24}};
    // Even indices look right, odd ones left. With radius 10 the pupil is 5 wide from its centre
    // and shifted by about 2.7, so it stays within the white.
    const float look = (index % 2 == 0) ? 2.5f : -2.5f;
    for (const Vec2& e : at) {
        pen.Circle(e, eyeR + 2, kInk);
        pen.Circle(e, eyeR, kWhiteInk);
        pen.Circle({e.x + look, e.y + 1}, eyeR * 0.5f, kInk);
    }

    // mouth: a grin with fangs or a plain smile
    if (index % 2 == 0) {
        // Angles grow clockwise from the right, so 20 to 160 is the lower part of the ring and the
        // mouth curves into a smile.
        Arc(pen, {c.x, c.y + 6}, 14, 20, 160, 4, kInk);
    } else {
        pen.RoundRect(c.x - 14, c.y + 10, c.x + 14, c.y + 22, 5, kInk);
        pen.Polygon({{c.x - 10, c.y + 11}, {c.x - 4, c.y + 11}, {c.x - 7, c.y + 18}}, kWhiteInk);
        pen.Polygon({{c.x + 4, c.y + 11}, {c.x + 10, c.y + 11}, {c.x + 7, c.y + 18}}, kWhiteInk);
    }
}

}  // namespace art
