/*
 * Draws anti-aliased shapes and stroke text into an RGBA bitmap. A shape is described by a
 * bounding box and a function giving the distance to its edge, negative inside; Pen::Shape samples
 * that function at pixel centres, turns the distance into coverage and hands each pixel to
 * Bitmap::Blend. Stars become polygons and text becomes a set of line segments, so both end in the
 * same routine. Blending goes over what the bitmap already holds, so the order of calls decides
 * what lies on top. The colour helpers at the end touch no bitmap.
 */
#include "platform/render/bitmap.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <utility>

namespace render {

namespace {

float Length(Vec2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

// h is how far along a to b the nearest point lies, held to 0..1 so that points beyond an end
// measure to that end. For a = (0,0), b = (4,0), p = (6,3), h is 24/16, cut to 1, and the distance
// is that of (2,3), about 3.6. A segment of zero length counts as the point a.
float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 pa{p.x - a.x, p.y - a.y};
    const Vec2 ba{b.x - a.x, b.y - a.y};
    const float len2 = ba.x * ba.x + ba.y * ba.y;
    const float h = len2 > 0 ? std::clamp((pa.x * ba.x + pa.y * ba.y) / len2, 0.0f, 1.0f) : 0.0f;
    return Length({pa.x - ba.x * h, pa.y - ba.y * h});
}

// Stroke glyphs on a grid 4 wide and 6 high, y down; each string is one polyline "x,y x,y ...".
struct Glyph {
    char c;
    // Unused places are nullptr, which Pen::Text skips.
    std::array<const char*, 3> strokes;
};

constexpr Glyph kGlyphs[] = {
    {'0', {"1,0 3,0 4,1 4,5 3,6 1,6 0,5 0,1 1,0", "3.6,0.6 0.4,5.4", nullptr}},
    {'1', {"0.8,1.2 2,0 2,6", "0.8,6 3.2,6", nullptr}},
    {'2', {"0,1 1,0 3,0 4,1 4,2 0,6 4,6", nullptr, nullptr}},
    {'3', {"0,0.6 1,0 3,0 4,1 4,2 3,3 1.4,3", "3,3 4,4 4,5 3,6 1,6 0,5.4", nullptr}},
    {'4', {"3,6 3,0 0,4 4,4", nullptr, nullptr}},
    {'5', {"4,0 0,0 0,2.8 3,2.8 4,3.8 4,5 3,6 0,6", nullptr, nullptr}},
    {'6', {"3.6,0 1.2,0 0,1.2 0,5 1,6 3,6 4,5 4,3.8 3,2.8 0,2.8", nullptr, nullptr}},
    {'7', {"0,0 4,0 1.4,6", nullptr, nullptr}},
    {'8', {"1,0 3,0 4,1 4,2 3,3 1,3 0,2 0,1 1,0", "1,3 0,4 0,5 1,6 3,6 4,5 4,4 3,3", nullptr}},
    {'9', {"4,3.2 1,3.2 0,2.2 0,1 1,0 3,0 4,1 4,4.8 2.8,6 0.4,6", nullptr, nullptr}},
    {'A', {"0,6 2,0 4,6", "0.7,4 3.3,4", nullptr}},
    {'B', {"0,3 0,0 3,0 3.8,0.8 3.8,2.2 3,3 0,3 0,6 3,6 4,5 4,4 3,3", nullptr, nullptr}},
    {'C', {"4,1 3,0 1,0 0,1 0,5 1,6 3,6 4,5", nullptr, nullptr}},
    {'D', {"0,0 0,6 2.5,6 4,4.5 4,1.5 2.5,0 0,0", nullptr, nullptr}},
    {'E', {"4,0 0,0 0,6 4,6", "0,3 3,3", nullptr}},
    {'G', {"4,1 3,0 1,0 0,1 0,5 1,6 3,6 4,5 4,3.2 2.2,3.2", nullptr, nullptr}},
    {'I', {"2,0 2,6", "1,0 3,0", "1,6 3,6"}},
    {'K', {"0,0 0,6", "4,0 0,3.6", "1.3,2.7 4,6"}},
    {'L', {"0,0 0,6 4,6", nullptr, nullptr}},
    {'M', {"0,6 0,0 2,3.2 4,0 4,6", nullptr, nullptr}},
    {'N', {"0,6 0,0 4,6 4,0", nullptr, nullptr}},
    {'O', {"1,0 3,0 4,1 4,5 3,6 1,6 0,5 0,1 1,0", nullptr, nullptr}},
    {'P', {"0,6 0,0 3,0 4,1 4,2 3,3 0,3", nullptr, nullptr}},
    {'R', {"0,6 0,0 3,0 4,1 4,2 3,3 0,3", "2,3 4,6", nullptr}},
    {'S', {"4,1 3,0 1,0 0,1 0,2 1,3 3,3 4,4 4,5 3,6 1,6 0,5", nullptr, nullptr}},
    {'T', {"0,0 4,0", "2,0 2,6", nullptr}},
    {'U', {"0,0 0,5 1,6 3,6 4,5 4,0", nullptr, nullptr}},
    {'V', {"0,0 2,6 4,0", nullptr, nullptr}},
    {'X', {"0,0 4,6", "4,0 0,6", nullptr}},
    {'Y', {"0,0 2,3 4,0", "2,3 2,6", nullptr}},
    {'x', {"0.6,2.4 3.4,6", "3.4,2.4 0.6,6", nullptr}},
    {'+', {"2,1.4 2,4.6", "0.4,3 3.6,3", nullptr}},
    {'?', {"0,1 1,0 3,0 4,1 4,2 2,3.4 2,4.2", "2,5.8 2,5.9", nullptr}},
};

// The match is exact, so case matters: 'x' and 'X' are separate glyphs. A character outside the
// table gives nullptr.
const Glyph* FindGlyph(char c) {
    for (const Glyph& g : kGlyphs)
        if (g.c == c) return &g;
    return nullptr;
}

// The text must follow the table's format exactly, as nothing here checks it.
std::vector<Vec2> ParsePolyline(const char* text) {
    std::vector<Vec2> points;
    const char* p = text;
    while (*p != '\0') {
        char* end = nullptr;
        const float x = std::strtof(p, &end);
        // The first strtof stops at the comma, and end + 1 steps over it to the y value.
        const float y = std::strtof(end + 1, &end);
        points.push_back({x, y});
        p = end;
        while (*p == ' ') ++p;
    }
    return points;
}

// A glyph is 4 units wide, which leaves a gap of 1.5.
constexpr float kAdvance = 5.5f;  // grid units per glyph, spacing included

}  // namespace

// Source-over blending with colours not premultiplied by alpha. Pixels outside the bitmap are
// ignored, so callers may draw past its borders.
void Bitmap::Blend(int x, int y, Rgba colour, float coverage) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || coverage <= 0) return;
    Rgba& d = At(x, y);
    const float sa = colour.a / 255.0f * std::min(coverage, 1.0f);
    const float da = d.a / 255.0f;
    const float oa = sa + da * (1 - sa);
    // Nothing visible on either side; going on would divide by zero.
    if (oa <= 0) return;
    // Weights both colours by their share of the result and divides by the resulting alpha. Opaque
    // white at half coverage over opaque black gives 127.5, rounded to 128; over an empty pixel it
    // stays 255 and only the alpha becomes 128.
    auto mix = [&](std::uint8_t s, std::uint8_t dc) {
        return static_cast<std::uint8_t>(std::lround((s * sa + dc * da * (1 - sa)) / oa));
    };
    d = {mix(colour.r, d.r), mix(colour.g, d.g), mix(colour.b, d.b),
         static_cast<std::uint8_t>(std::lround(oa * 255))};
}

// The box is in picture units and must enclose the shape, because pixels more than the margin
// outside it are never sampled.
void Pen::Shape(float x0, float y0, float x1, float y1, Rgba colour,
                const std::function<float(Vec2)>& distance) {
    // One extra pixel on each side leaves room for the smoothed edge, and the clamping keeps the
    // loops inside the bitmap.
    const int ix0 = std::max(0, static_cast<int>(std::floor(origin_.x + x0 * scale_ - 1)));
    const int iy0 = std::max(0, static_cast<int>(std::floor(origin_.y + y0 * scale_ - 1)));
    const int ix1 = std::min(target_.Width() - 1, static_cast<int>(std::ceil(origin_.x + x1 * scale_ + 1)));
    const int iy1 = std::min(target_.Height() - 1, static_cast<int>(std::ceil(origin_.y + y1 * scale_ + 1)));
    for (int y = iy0; y <= iy1; ++y)
        for (int x = ix0; x <= ix1; ++x) {
            // The distance is measured in the picture's units, the edge smoothed over one target pixel.
            const float d =
                distance({(x + 0.5f - origin_.x) / scale_, (y + 0.5f - origin_.y) / scale_}) * scale_;
            // d is in target pixels here: an edge through the pixel centre gives half coverage,
            // half a pixel inside gives full and half a pixel outside none. At scale 2, a point
            // 0.1 units outside has d = 0.2 and coverage 0.3.
            target_.Blend(x, y, colour, std::clamp(0.5f - d, 0.0f, 1.0f));
        }
}

void Pen::Circle(Vec2 c, float r, Rgba colour) {
    Shape(c.x - r, c.y - r, c.x + r, c.y + r, colour, [=](Vec2 p) {
        return Length({p.x - c.x, p.y - c.y}) - r;
    });
}

void Pen::Ring(Vec2 c, float r, float thickness, Rgba colour) {
    // r is the middle of the band, which reaches half the thickness to each side: radius 10 and
    // thickness 4 cover 8 to 12.
    const float outer = r + thickness / 2;
    Shape(c.x - outer, c.y - outer, c.x + outer, c.y + outer, colour, [=](Vec2 p) {
        return std::abs(Length({p.x - c.x, p.y - c.y}) - r) - thickness / 2;
    });
}

void Pen::Ellipse(Vec2 c, float rx, float ry, Rgba colour) {
    // Scaled-circle distance, close enough for a one-pixel edge.
    const float k = std::min(rx, ry);
    Shape(c.x - rx, c.y - ry, c.x + rx, c.y + ry, colour, [=](Vec2 p) {
        const float nx = (p.x - c.x) / rx;
        const float ny = (p.y - c.y) / ry;
        // The smaller radius turns the relative distance back into units. That is exact along the
        // short axis and too small along the long one, where the edge comes out softer. Both radii
        // must be non-zero.
        return (std::sqrt(nx * nx + ny * ny) - 1) * k;
    });
}

void Pen::RoundRect(float x0, float y0, float x1, float y1, float radius, Rgba colour) {
    const Vec2 c{(x0 + x1) / 2, (y0 + y1) / 2};
    const Vec2 half{(x1 - x0) / 2, (y1 - y0) / 2};
    // A radius above half the shorter side is cut to it, which gives fully rounded ends.
    const float r = std::min({radius, half.x, half.y});
    Shape(x0, y0, x1, y1, colour, [=](Vec2 p) {
        // abs folds the four corners into one, and q is then measured from the centre of that
        // corner's arc.
        const float qx = std::abs(p.x - c.x) - half.x + r;
        const float qy = std::abs(p.y - c.y) - half.y + r;
        // The first term applies outside the straight parts, the second inside. At the centre of a
        // 20 by 10 box with radius 2, q is (-8, -3), and 0 - 3 - 2 gives -5, the distance to the
        // nearest side.
        return Length({std::max(qx, 0.0f), std::max(qy, 0.0f)}) + std::min(std::max(qx, qy), 0.0f) - r;
    });
}

void Pen::Line(Vec2 a, Vec2 b, float thickness, Rgba colour) {
    // Measuring from the segment rounds the ends, and equal end points draw a dot.
    const float h = thickness / 2;
    Shape(std::min(a.x, b.x) - h, std::min(a.y, b.y) - h, std::max(a.x, b.x) + h, std::max(a.y, b.y) + h,
          colour, [=](Vec2 p) { return SegmentDistance(p, a, b) - h; });
}

void Pen::Polygon(const std::vector<Vec2>& points, Rgba colour) {
    if (points.size() < 3) return;
    float x0 = points[0].x, x1 = points[0].x, y0 = points[0].y, y1 = points[0].y;
    for (const Vec2& v : points) {
        x0 = std::min(x0, v.x);
        x1 = std::max(x1, v.x);
        y0 = std::min(y0, v.y);
        y1 = std::max(y1, v.y);
    }
    // Capturing by reference is enough because Shape calls the function only before it returns.
    Shape(x0, y0, x1, y1, colour, [&points](Vec2 p) {
        float best = 1e9f;
        bool inside = false;
        // j trails i by one and starts at the last point, so the outline closes itself.
        for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            const Vec2 a = points[j];
            const Vec2 b = points[i];
            best = std::min(best, SegmentDistance(p, a, b));
            // Counts the edges crossed by a ray towards larger x, where an odd number means
            // inside. The first test skips edges that do not span p.y, horizontal ones included,
            // so the division never meets a zero. Where an outline overlaps itself, doubly
            // enclosed areas count as outside.
            if ((b.y > p.y) != (a.y > p.y) && p.x < (a.x - b.x) * (p.y - b.y) / (a.y - b.y) + b.x)
                inside = !inside;
        }
        return inside ? -best : best;
    });
}

void Pen::Star(Vec2 c, float outer, float inner, int points, Rgba colour, float turnDegrees) {
    std::vector<Vec2> corners;
    for (int i = 0; i < points * 2; ++i) {
        // Corners alternate between the two radii, 180 / points degrees apart: 5 points make 10
        // corners every 36 degrees. With no turn the first tip points along positive x; -90 turns
        // it towards smaller y.
        const float angle = (turnDegrees + 180.0f * i / points) * std::numbers::pi_v<float> / 180;
        const float r = i % 2 == 0 ? outer : inner;
        corners.push_back({c.x + r * std::cos(angle), c.y + r * std::sin(angle)});
    }
    Polygon(corners, colour);
}

// The callback must enlarge its shape by the first argument. The edge has to come first, since the
// fill then covers all but its rim; a translucent fill lets the edge colour show through.
void Pen::Outlined(float outline, Rgba edge, Rgba fill, const std::function<void(float, Rgba)>& draw) {
    draw(outline, edge);
    draw(0, fill);
}

float Pen::TextWidth(std::string_view text, float height) {
    if (text.empty()) return 0;
    // The last glyph has no gap after it. Two characters at height 12 take (11 - 1.5) * 2 = 19.
    return (kAdvance * static_cast<float>(text.size()) - (kAdvance - 4)) * height / 6;
}

void Pen::Text(std::string_view text, Vec2 centre, float height, float thickness, Rgba colour) {
    const float unit = height / 6;
    const float left = centre.x - TextWidth(text, height) / 2;
    const float top = centre.y - height / 2;
    // All strokes are gathered and drawn as one shape, so crossing or joining strokes blend once;
    // drawn one by one, a translucent colour would darken or build up where they meet.
    std::vector<std::pair<Vec2, Vec2>> segments;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const Glyph* glyph = FindGlyph(text[i]);
        // A character without a glyph, such as a space, still takes up its advance, because
        // positions follow the index i.
        if (glyph == nullptr) continue;
        const float gx = left + kAdvance * unit * static_cast<float>(i);
        for (const char* stroke : glyph->strokes) {
            if (stroke == nullptr) continue;
            const std::vector<Vec2> line = ParsePolyline(stroke);
            for (std::size_t k = 0; k + 1 < line.size(); ++k)
                segments.emplace_back(Vec2{gx + line[k].x * unit, top + line[k].y * unit},
                                      Vec2{gx + line[k + 1].x * unit, top + line[k + 1].y * unit});
        }
    }
    if (segments.empty()) return;
    const float h = thickness / 2;
    Shape(left - h, top - h, left + TextWidth(text, height) + h, top + height + h, colour, [&](Vec2 p) {
        float best = 1e9f;
        for (const auto& [a, b] : segments) best = std::min(best, SegmentDistance(p, a, b));
        return best - h;
    });
}

Rgba Shade(Rgba colour, float factor) {
    auto channel = [factor](std::uint8_t v) {
        // Factors from 0 to 1 scale towards black, and from 1 to 2 move towards white: 100 at 1.5
        // becomes 100 + 155 * 0.5, rounded to 178. Alpha is left alone.
        const float f = factor <= 1 ? v * factor : v + (255 - v) * (factor - 1);
        return static_cast<std::uint8_t>(std::clamp(std::lround(f), 0L, 255L));
    };
    return {channel(colour.r), channel(colour.g), channel(colour.b), colour.a};
}

Rgba FromHsv(float hueDegrees, float saturation, float value) {
    // fmod keeps the sign of its input, so 360 is added and the remainder taken again: -30 becomes
    // 330, which is 5.5 in sixths of the circle.
    const float h = std::fmod(std::fmod(hueDegrees, 360.0f) + 360.0f, 360.0f) / 60.0f;
    const float c = value * saturation;
    // c is the strongest channel and x the second, before m lifts all three. For hue 330 at full
    // saturation and value, x is 0.5, giving red 255, green 0 and blue 128.
    const float x = c * (1 - std::abs(std::fmod(h, 2.0f) - 1));
    const float m = value - c;
    float r = 0, g = 0, b = 0;
    switch (static_cast<int>(h)) {
        case 0:
            r = c, g = x;
            break;
        case 1:
            r = x, g = c;
            break;
        case 2:
            g = c, b = x;
            break;
        case 3:
            g = x, b = c;
            break;
        case 4:
            r = x, b = c;
            break;
        default:
            r = c, b = x;
            break;
    }
    // Saturation and value must lie in 0..1 for the result to fit a byte, as there is no clamping.
    auto to8 = [m](float v) { return static_cast<std::uint8_t>(std::lround((v + m) * 255)); };
    return {to8(r), to8(g), to8(b), 255};
}

}  // namespace render
