/*
 * Draws the shared pictograms, badges and button faces out of a few pen primitives, and maps ranks
 * to groups and colours. Most pictograms are given as fractions of their size around a centre,
 * with y pointing down, and are scaled to pixels as they are drawn. Shapes are painted back to
 * front: a dark ink shape first, a slightly smaller coloured one over it, then shadows and
 * highlights, so the order of the pen calls decides what stays visible. Nothing is kept between
 * calls; the result lies wholly in the bitmap behind the pen.
 */
#include "app/art/art_kit.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace art {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

}  // namespace

Rgba WithAlpha(Rgba c, std::uint8_t a) {
    return {c.r, c.g, c.b, a};
}

// Takes the points by value, so the caller's shape stays as it was and can be placed again at
// another scale. Scaling comes before the shift: {0.5, -0.15} at scale 40 around (50, 50) becomes
// (70, 44).
std::vector<Vec2> Translate(std::vector<Vec2> points, float dx, float dy, float scale) {
    for (Vec2& p : points) p = {dx + p.x * scale, dy + p.y * scale};
    return points;
}

// A polyline as round-capped strokes.
void Polyline(Pen& pen, const std::vector<Vec2>& points, float thickness, Rgba colour) {
    // Comparing i + 1 with the size, not i with size - 1, keeps an empty list from wrapping
    // around; fewer than two points draw nothing.
    for (std::size_t i = 0; i + 1 < points.size(); ++i) pen.Line(points[i], points[i + 1], thickness, colour);
}

// Part of a circle's rim as a stroke, angles in degrees, y down.
void Arc(Pen& pen, Vec2 c, float r, float fromDeg, float toDeg, float thickness, Rgba colour) {
    std::vector<Vec2> points;
    const int steps = 24;
    // Runs to steps inclusive: 24 segments need 25 points, and the last one lands on toDeg.
    for (int i = 0; i <= steps; ++i) {
        // A sweep from 0 to 90 moves 3.75 degrees a step. With y down, growing angles turn
        // clockwise on screen, so 90 is the bottom of the circle.
        const float a = (fromDeg + (toDeg - fromDeg) * i / steps) * kPi / 180;
        points.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    Polyline(pen, points, thickness, colour);
}

// ---- rank groups: six of six military ranks, then King and Empire

int RankGroup(int rank) {
    // Ranks count from 1: 1 to 6 give 0, 7 gives 1, 36 gives 5, then 37 gives 6 and 38 gives 7.
    return rank <= 36 ? (rank - 1) / 6 : rank - 31;
}  // 0..5, 6 King, 7 Empire
int RankStep(int rank) {
    // Rank 6 is step 6 and rank 7 starts again at 1; the two ranks above 36 have a single step
    // each.
    return rank <= 36 ? (rank - 1) % 6 + 1 : 1;
}  // 1..6 within a group

Rgba GroupColour(int group) {
    // Indexed by RankGroup's result without a range check, so group must be 0 to 7.
    constexpr Rgba kColours[] = {{178, 122, 76, 255}, {196, 88, 70, 255},   {78, 122, 190, 255},
                                 {64, 156, 104, 255}, {150, 160, 178, 255}, {218, 168, 48, 255},
                                 {128, 72, 176, 255}, {188, 38, 64, 255}};
    return kColours[group];
}

// ---- small pictograms shared by icons and buttons; (c, s) is the centre and the size of the picture

void Coin(Pen& pen, Vec2 c, float s) {
    pen.Circle(c, s * 0.5f, Shade(kGold, 0.6f));
    // The face sits slightly higher than the rim: at size 100 they meet at the top, and 8 pixels
    // of dark rim show at the bottom, which gives the coin its thickness.
    pen.Circle({c.x, c.y - s * 0.04f}, s * 0.46f, kGold);
    pen.Ring({c.x, c.y - s * 0.04f}, s * 0.33f, s * 0.05f, Shade(kGold, 0.75f));
    pen.Text("C", {c.x, c.y - s * 0.04f}, s * 0.36f, s * 0.08f, Shade(kGold, 0.6f));
}

void Diamond(Pen& pen, Vec2 c, float s, Rgba colour) {
    const std::vector<Vec2> gem{
        {-0.5f, -0.15f}, {-0.25f, -0.42f}, {0.25f, -0.42f}, {0.5f, -0.15f}, {0, 0.48f}};
    // The same outline, 8% larger around the centre, leaves an ink border once the coloured gem
    // covers it.
    pen.Polygon(Translate(gem, c.x, c.y, s * 1.08f), kInk);
    pen.Polygon(Translate(gem, c.x, c.y, s), colour);
    // Reuses the gem's three lower corners, so the shadow ends exactly on its edge.
    pen.Polygon(Translate({{-0.5f, -0.15f}, {0.5f, -0.15f}, {0, 0.48f}}, c.x, c.y, s), Shade(colour, 0.75f));
    pen.Polygon(Translate({{-0.2f, -0.36f}, {0.05f, -0.36f}, {-0.12f, -0.2f}}, c.x, c.y, s),
                Shade(colour, 1.6f));
}

void Fragment(Pen& pen, Vec2 c, float s) {
    const Rgba blue{72, 170, 240, 255};
    const std::vector<Vec2> shard{{0, -0.5f}, {0.3f, -0.1f}, {0.16f, 0.5f}, {-0.2f, 0.42f}, {-0.32f, -0.06f}};
    pen.Polygon(Translate(shard, c.x, c.y, s * 1.1f), kInk);
    pen.Polygon(Translate(shard, c.x, c.y, s), blue);
    // Follows the shard's right edge and cuts back in near the centre, which reads as a second
    // facet.
    pen.Polygon(Translate({{0, -0.5f}, {0.3f, -0.1f}, {0.16f, 0.5f}, {0.02f, 0.05f}}, c.x, c.y, s),
                Shade(blue, 0.75f));
    pen.Polygon(Translate({{-0.06f, -0.34f}, {0.02f, -0.12f}, {-0.18f, -0.05f}}, c.x, c.y, s),
                Shade(blue, 1.6f));
}

void Sword(Pen& pen, Vec2 c, float s) {
    const Vec2 tip{c.x + s * 0.36f, c.y - s * 0.36f};
    const Vec2 hilt{c.x - s * 0.16f, c.y + s * 0.16f};
    pen.Line(tip, hilt, s * 0.16f, kInk);
    pen.Line(tip, hilt, s * 0.1f, kSilver);
    // The guard crosses the blade at a right angle, with its midpoint on the hilt.
    pen.Line({c.x - s * 0.3f, c.y + s * 0.02f}, {c.x - s * 0.02f, c.y + s * 0.3f}, s * 0.1f, kGold);
    pen.Line(hilt, {c.x - s * 0.36f, c.y + s * 0.36f}, s * 0.1f, kWood);
}

void Clock(Pen& pen, Vec2 c, float s) {
    pen.Circle(c, s * 0.46f, kInk);
    pen.Circle(c, s * 0.4f, kWhiteInk);
    pen.Line(c, {c.x, c.y - s * 0.28f}, s * 0.07f, kInk);
    pen.Line(c, {c.x + s * 0.2f, c.y + s * 0.06f}, s * 0.07f, kInk);
}

void Gift(Pen& pen, Vec2 c, float s, Rgba colour) {
    pen.RoundRect(c.x - s * 0.4f, c.y - s * 0.12f, c.x + s * 0.4f, c.y + s * 0.42f, s * 0.06f, kInk);
    pen.RoundRect(c.x - s * 0.36f, c.y - s * 0.08f, c.x + s * 0.36f, c.y + s * 0.38f, s * 0.04f, colour);
    // Drawn after the box and reaching a little below its top edge, so no gap shows between them.
    // The ribbon comes later still because it runs over both.
    pen.RoundRect(c.x - s * 0.44f, c.y - s * 0.3f, c.x + s * 0.44f, c.y - s * 0.06f, s * 0.05f,
                  Shade(colour, 1.25f));
    pen.RoundRect(c.x - s * 0.07f, c.y - s * 0.3f, c.x + s * 0.07f, c.y + s * 0.38f, 2, kGold);
    pen.Ellipse({c.x - s * 0.15f, c.y - s * 0.38f}, s * 0.14f, s * 0.08f, kGold);
    pen.Ellipse({c.x + s * 0.15f, c.y - s * 0.38f}, s * 0.14f, s * 0.08f, kGold);
}

void PlayTriangle(Pen& pen, Vec2 c, float s, Rgba colour) {
    pen.Polygon(Translate({{-0.3f, -0.36f}, {0.4f, 0}, {-0.3f, 0.36f}}, c.x, c.y, s), colour);
}

void UpArrow(Pen& pen, Vec2 c, float s, Rgba colour) {
    // The outline turns inward where the head meets the shaft, so Polygon has to fill concave
    // shapes here, as it does for Crown.
    pen.Polygon(
        Translate(
            {{0, -0.45f}, {0.4f, 0}, {0.15f, 0}, {0.15f, 0.42f}, {-0.15f, 0.42f}, {-0.15f, 0}, {-0.4f, 0}},
            c.x, c.y, s),
        colour);
}

void Gear(Pen& pen, Vec2 c, float s, Rgba colour) {
    for (int i = 0; i < 8; ++i) {
        const float a = i * kPi / 4;
        const Vec2 d{std::cos(a), std::sin(a)};
        // The teeth start at 0.2 of the size, well inside the 0.32 hub painted next, which hides
        // their inner ends.
        pen.Line({c.x + d.x * s * 0.2f, c.y + d.y * s * 0.2f}, {c.x + d.x * s * 0.42f, c.y + d.y * s * 0.42f},
                 s * 0.16f, colour);
    }
    pen.Circle(c, s * 0.32f, colour);
    // The hole is painted in ink, not cut out, so the background does not show through.
    pen.Circle(c, s * 0.13f, kInk);
}

void Crown(Pen& pen, Vec2 c, float s, Rgba colour) {
    const std::vector<Vec2> crown{{-0.5f, 0.3f}, {-0.5f, -0.3f}, {-0.25f, 0}, {0, -0.42f},
                                  {0.25f, 0},    {0.5f, -0.3f},  {0.5f, 0.3f}};
    pen.Polygon(Translate(crown, c.x, c.y, s * 1.08f), kInk);
    pen.Polygon(Translate(crown, c.x, c.y, s), colour);
    pen.Circle({c.x, c.y + s * 0.12f}, s * 0.07f, kRed);
    pen.Circle({c.x - s * 0.28f, c.y + s * 0.14f}, s * 0.05f, kBlue);
    pen.Circle({c.x + s * 0.28f, c.y + s * 0.14f}, s * 0.05f, kBlue);
}

void Chevron(Pen& pen, Vec2 c, float w, float thickness, Rgba colour) {
    // The height follows the width: w 40 puts the ends 12 below c and the tip 2 above it, so c
    // lies near the tip and not in the middle.
    Polyline(pen, {{c.x - w / 2, c.y + w * 0.3f}, {c.x, c.y - w * 0.05f}, {c.x + w / 2, c.y + w * 0.3f}},
             thickness, colour);
}

void Figure(Pen& pen, Vec2 c, float s, Rgba body) {
    pen.Circle({c.x, c.y - s * 0.22f}, s * 0.18f, kInk);
    pen.Circle({c.x, c.y - s * 0.22f}, s * 0.14f, kSkin);
    pen.RoundRect(c.x - s * 0.26f, c.y - s * 0.02f, c.x + s * 0.26f, c.y + s * 0.44f, s * 0.14f, kInk);
    pen.RoundRect(c.x - s * 0.22f, c.y + s * 0.02f, c.x + s * 0.22f, c.y + s * 0.4f, s * 0.12f, body);
}

void ButtonBase(Pen& pen, int w, int h, ButtonLook look) {
    const float r = h * 0.28f;
    // At height 100 the darker shape reaches down to 95 and a raised face only to 85, leaving a
    // lip of 10. With no lip the face covers the darker shape entirely.
    const float lip = look.raised ? h * 0.1f : 0;
    pen.RoundRect(2, 2, w - 2.0f, h - 2.0f, r, kInk);
    pen.RoundRect(5, 5, w - 5.0f, h - 5.0f, r - 3, Shade(look.face, 0.62f));
    pen.RoundRect(5, 5, w - 5.0f, h - 5.0f - lip, r - 3, look.face);
    // A translucent band of light on the upper part. Its insets are fixed pixels, so it has height
    // only when h is above 25.
    if (look.raised) pen.RoundRect(12, 9, w - 12.0f, h * 0.36f, r * 0.6f, WithAlpha(kWhiteInk, 70));
}

ArtImage Button(int w, int h, ButtonLook look, int slice) {
    ArtImage art{Bitmap(w, h), slice, true};
    // The pen works on the bitmap inside art, so the drawing is already in the image that is
    // returned.
    Pen pen(art.bitmap);
    ButtonBase(pen, w, h, look);
    return art;
}

ArtImage Icon(int size) {
    // Returns the picture with nothing drawn on it; the caller opens its own pen on the bitmap.
    return ArtImage{Bitmap(size, size), 0, true};
}

// A round badge behind an icon, for the icon families that sit on the menu bar.
void Disc(Pen& pen, Vec2 c, float r, Rgba colour) {
    // The ink rim adds a fixed 3 pixels, so the badge needs r + 3 of room on each side.
    pen.Circle(c, r + 3, kInk);
    pen.Circle(c, r, colour);
    // Raised and smaller, the lighter circle stays inside the disc: at r 40 it ends 1.6 short of
    // the top edge and 9.6 short of the bottom, where a darker crescent remains.
    pen.Circle({c.x, c.y - r * 0.1f}, r * 0.86f, Shade(colour, 1.15f));
}

}  // namespace art
