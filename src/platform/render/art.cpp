#include "platform/render/art.h"

#include <cmath>
#include <cstdio>
#include <iostream>
#include <map>
#include <numbers>
#include <string>

namespace render {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// One palette for everything keeps the flat style consistent.
constexpr Rgba kInk{38, 34, 52, 255};
constexpr Rgba kWhiteInk{250, 248, 240, 255};
constexpr Rgba kGold{246, 196, 64, 255};
constexpr Rgba kSilver{204, 212, 224, 255};
constexpr Rgba kSkin{246, 204, 160, 255};
constexpr Rgba kWood{150, 96, 52, 255};
constexpr Rgba kRed{222, 64, 72, 255};
constexpr Rgba kGreen{76, 186, 96, 255};
constexpr Rgba kBlue{64, 132, 226, 255};
constexpr Rgba kPurple{140, 84, 200, 255};
constexpr Rgba kGrey{140, 146, 158, 255};
constexpr Rgba kOrange{240, 140, 52, 255};

Rgba WithAlpha(Rgba c, std::uint8_t a) {
    return {c.r, c.g, c.b, a};
}

std::vector<Vec2> Translate(std::vector<Vec2> points, float dx, float dy, float scale = 1) {
    for (Vec2& p : points) p = {dx + p.x * scale, dy + p.y * scale};
    return points;
}

// A polyline as round-capped strokes.
void Polyline(Pen& pen, const std::vector<Vec2>& points, float thickness, Rgba colour) {
    for (std::size_t i = 0; i + 1 < points.size(); ++i) pen.Line(points[i], points[i + 1], thickness, colour);
}

// Part of a circle's rim as a stroke, angles in degrees, y down.
void Arc(Pen& pen, Vec2 c, float r, float fromDeg, float toDeg, float thickness, Rgba colour) {
    std::vector<Vec2> points;
    const int steps = 24;
    for (int i = 0; i <= steps; ++i) {
        const float a = (fromDeg + (toDeg - fromDeg) * i / steps) * kPi / 180;
        points.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    Polyline(pen, points, thickness, colour);
}

// ---- rank groups: six of six military ranks, then King and Empire

int RankGroup(int rank) {
    return rank <= 36 ? (rank - 1) / 6 : rank - 31;
}  // 0..5, 6 King, 7 Empire
int RankStep(int rank) {
    return rank <= 36 ? (rank - 1) % 6 + 1 : 1;
}  // 1..6 within a group

Rgba GroupColour(int group) {
    constexpr Rgba kColours[] = {{178, 122, 76, 255}, {196, 88, 70, 255},   {78, 122, 190, 255},
                                 {64, 156, 104, 255}, {150, 160, 178, 255}, {218, 168, 48, 255},
                                 {128, 72, 176, 255}, {188, 38, 64, 255}};
    return kColours[group];
}

// ---- small pictograms shared by icons and buttons; (c, s) is the centre and the size of the picture

void Coin(Pen& pen, Vec2 c, float s) {
    pen.Circle(c, s * 0.5f, Shade(kGold, 0.6f));
    pen.Circle({c.x, c.y - s * 0.04f}, s * 0.46f, kGold);
    pen.Ring({c.x, c.y - s * 0.04f}, s * 0.33f, s * 0.05f, Shade(kGold, 0.75f));
    pen.Text("C", {c.x, c.y - s * 0.04f}, s * 0.36f, s * 0.08f, Shade(kGold, 0.6f));
}

void Diamond(Pen& pen, Vec2 c, float s, Rgba colour) {
    const std::vector<Vec2> gem{
        {-0.5f, -0.15f}, {-0.25f, -0.42f}, {0.25f, -0.42f}, {0.5f, -0.15f}, {0, 0.48f}};
    pen.Polygon(Translate(gem, c.x, c.y, s * 1.08f), kInk);
    pen.Polygon(Translate(gem, c.x, c.y, s), colour);
    pen.Polygon(Translate({{-0.5f, -0.15f}, {0.5f, -0.15f}, {0, 0.48f}}, c.x, c.y, s), Shade(colour, 0.75f));
    pen.Polygon(Translate({{-0.2f, -0.36f}, {0.05f, -0.36f}, {-0.12f, -0.2f}}, c.x, c.y, s),
                Shade(colour, 1.6f));
}

void Fragment(Pen& pen, Vec2 c, float s) {
    const Rgba blue{72, 170, 240, 255};
    const std::vector<Vec2> shard{{0, -0.5f}, {0.3f, -0.1f}, {0.16f, 0.5f}, {-0.2f, 0.42f}, {-0.32f, -0.06f}};
    pen.Polygon(Translate(shard, c.x, c.y, s * 1.1f), kInk);
    pen.Polygon(Translate(shard, c.x, c.y, s), blue);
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
        pen.Line({c.x + d.x * s * 0.2f, c.y + d.y * s * 0.2f}, {c.x + d.x * s * 0.42f, c.y + d.y * s * 0.42f},
                 s * 0.16f, colour);
    }
    pen.Circle(c, s * 0.32f, colour);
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
    Polyline(pen, {{c.x - w / 2, c.y + w * 0.3f}, {c.x, c.y - w * 0.05f}, {c.x + w / 2, c.y + w * 0.3f}},
             thickness, colour);
}

void Figure(Pen& pen, Vec2 c, float s, Rgba body) {
    pen.Circle({c.x, c.y - s * 0.22f}, s * 0.18f, kInk);
    pen.Circle({c.x, c.y - s * 0.22f}, s * 0.14f, kSkin);
    pen.RoundRect(c.x - s * 0.26f, c.y - s * 0.02f, c.x + s * 0.26f, c.y + s * 0.44f, s * 0.14f, kInk);
    pen.RoundRect(c.x - s * 0.22f, c.y + s * 0.02f, c.x + s * 0.22f, c.y + s * 0.4f, s * 0.12f, body);
}

// ---- monsters: body shape by index mod 5, horns or ears by index div 5, colour by a golden-angle hue

void Monster(Pen& pen, int index) {
    const int shape = index % 5;
    const int extra = index / 5;
    const Rgba body = FromHsv(std::fmod(index * 137.508f + 20, 360.0f), 0.55f, 0.88f);
    const Rgba dark = Shade(body, 0.62f);
    const Vec2 c{64, 74};

    // what sits behind the body
    switch (extra) {
        case 1:  // two curved horns
            for (int side : {-1, 1}) {
                const std::vector<Vec2> horn{{side * 18.0f, -26}, {side * 40.0f, -60}, {side * 34.0f, -22}};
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
        default:  // feet
            pen.Ellipse({c.x - 20, c.y + 42}, 14, 9, kInk);
            pen.Ellipse({c.x + 20, c.y + 42}, 14, 9, kInk);
            break;
    }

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
    const float eyeR = eyes == 1 ? 14 : 10;
    std::vector<Vec2> at;
    if (eyes == 1) at = {{c.x, c.y - 12}};
    if (eyes == 2) at = {{c.x - 15, c.y - 12}, {c.x + 15, c.y - 12}};
    if (eyes == 3) at = {{c.x - 18, c.y - 8}, {c.x + 18, c.y - 8}, {c.x, c.y - 24}};
    const float look = (index % 2 == 0) ? 2.5f : -2.5f;
    for (const Vec2& e : at) {
        pen.Circle(e, eyeR + 2, kInk);
        pen.Circle(e, eyeR, kWhiteInk);
        pen.Circle({e.x + look, e.y + 1}, eyeR * 0.5f, kInk);
    }

    // mouth: a grin with fangs or a plain smile
    if (index % 2 == 0) {
        Arc(pen, {c.x, c.y + 6}, 14, 20, 160, 4, kInk);
    } else {
        pen.RoundRect(c.x - 14, c.y + 10, c.x + 14, c.y + 22, 5, kInk);
        pen.Polygon({{c.x - 10, c.y + 11}, {c.x - 4, c.y + 11}, {c.x - 7, c.y + 18}}, kWhiteInk);
        pen.Polygon({{c.x + 4, c.y + 11}, {c.x + 10, c.y + 11}, {c.x + 7, c.y + 18}}, kWhiteInk);
    }
}

// ---- rank badges: a shield in the group's colour, the group's symbol repeated by the step, the number below

void RankBadge(Pen& pen, int rank) {
    const int group = RankGroup(rank);
    const int step = RankStep(rank);
    const Rgba colour = GroupColour(group);
    const std::vector<Vec2> shield{{14, 10}, {114, 10}, {114, 66}, {64, 122}, {14, 66}};
    pen.Polygon(Translate(shield, -6.4f, -6.4f, 1.1f), kInk);
    pen.Polygon(shield, colour);
    pen.Polygon({{20, 16}, {108, 16}, {108, 64}, {64, 114}, {20, 64}}, Shade(colour, 0.8f));

    const Rgba symbol = group == 4 ? kWhiteInk : (group >= 5 ? kGold : kWhiteInk);
    const float top = 22;
    const float bottom = 74;
    auto grid = [&](int count, int perRow) {
        std::vector<Vec2> places;
        const int rows = (count + perRow - 1) / perRow;
        for (int i = 0; i < count; ++i) {
            const int row = i / perRow;
            const int inRow = std::min(perRow, count - row * perRow);
            const float x = 64 + (i % perRow - (inRow - 1) / 2.0f) * 26;
            const float y = top + (bottom - top) * (row + 0.5f) / rows;
            places.push_back({x, y});
        }
        return places;
    };
    switch (group) {
        case 0:  // chevrons stacked
            for (int i = 0; i < step; ++i) Chevron(pen, {64, top + 2 + i * 9.0f}, 56, 6, symbol);
            break;
        case 1:  // bars stacked
            for (int i = 0; i < step; ++i)
                pen.RoundRect(36, top + i * 9.0f, 92, top + i * 9.0f + 6, 3, symbol);
            break;
        case 2:  // upright bars in a row
            for (int i = 0; i < step; ++i) {
                const float x = 64 + (i - (step - 1) / 2.0f) * 13;
                pen.RoundRect(x - 4, top, x + 4, bottom - 4, 3, symbol);
            }
            break;
        case 3:  // diamonds
            for (const Vec2& p : grid(step, 3))
                pen.Polygon({{p.x, p.y - 11}, {p.x + 9, p.y}, {p.x, p.y + 11}, {p.x - 9, p.y}}, symbol);
            break;
        case 4:
        case 5:  // stars
            for (const Vec2& p : grid(step, 3)) pen.Star(p, 12, 5.5f, 5, symbol);
            break;
        case 6:
            Crown(pen, {64, 46}, 56, kGold);
            break;
        default:
            Crown(pen, {64, 44}, 52, kGold);
            pen.Star({64, 24}, 10, 4.5f, 5, kWhiteInk);
            break;
    }
    // the number, on a dark plate so it reads on every colour
    const std::string number = std::to_string(rank);
    const float width = Pen::TextWidth(number, 18) + 14;
    pen.RoundRect(64 - width / 2, 80, 64 + width / 2, 106, 8, kInk);
    pen.Text(number, {64, 93}, 16, 3.5f, kWhiteInk);
}

// ---- unit figures: a bowman in the group's colour, pips for the step, crown and cape for the top two

void UnitFigure(Pen& pen, int rank) {
    const int group = RankGroup(rank);
    const int step = RankStep(rank);
    const Rgba colour = GroupColour(group);
    const Rgba dark = Shade(colour, 0.65f);

    if (group == 7) {  // cape behind
        pen.Polygon({{40, 58}, {88, 58}, {100, 118}, {28, 118}}, kInk);
        pen.Polygon({{43, 61}, {85, 61}, {96, 114}, {32, 114}}, kPurple);
    }
    // legs and body
    pen.RoundRect(46, 96, 60, 120, 5, kInk);
    pen.RoundRect(68, 96, 82, 120, 5, kInk);
    pen.Outlined(3, kInk, colour,
                 [&](float g, Rgba c) { pen.RoundRect(38 - g, 56 - g, 90 + g, 104 + g, 14 + g, c); });
    pen.RoundRect(38, 78, 90, 84, 2, dark);  // belt
    for (int i = 0; i < step; ++i) {
        const float x = 64 + (i - (step - 1) / 2.0f) * 8;
        pen.Circle({x, 68}, 3, kGold);
    }
    // head and helmet
    pen.Outlined(3, kInk, kSkin, [&](float g, Rgba c) { pen.Circle({64, 40}, 20 + g, c); });
    pen.Circle({57, 42}, 2.5f, kInk);
    pen.Circle({71, 42}, 2.5f, kInk);
    if (group >= 6) {
        Crown(pen, {64, 18}, group == 7 ? 40 : 34, kGold);
    } else {
        pen.Shape(40, 14, 88, 40, kInk, [](Vec2 p) {
            const float d = std::sqrt((p.x - 64) * (p.x - 64) + (p.y - 38) * (p.y - 38)) - 24;
            return std::max(d, p.y - 36);
        });
        pen.Shape(43, 17, 85, 36, dark, [](Vec2 p) {
            const float d = std::sqrt((p.x - 64) * (p.x - 64) + (p.y - 38) * (p.y - 38)) - 21;
            return std::max(d, p.y - 34);
        });
        if (group >= 3) pen.Line({64, 16}, {64, 6}, 5, group >= 5 ? kGold : kRed);  // plume
    }
    // bow in the right hand
    Arc(pen, {88, 76}, 26, -70, 70, 6, kInk);
    Arc(pen, {88, 76}, 26, -70, 70, 3, kWood);
    pen.Line({97, 52}, {97, 100}, 1.5f, kWhiteInk);
}

// ---- buttons: a face over a darker lip, so they look raised and pressable

struct ButtonLook {
    Rgba face;
    bool raised = true;
};

void ButtonBase(Pen& pen, int w, int h, ButtonLook look) {
    const float r = h * 0.28f;
    const float lip = look.raised ? h * 0.1f : 0;
    pen.RoundRect(2, 2, w - 2.0f, h - 2.0f, r, kInk);
    pen.RoundRect(5, 5, w - 5.0f, h - 5.0f, r - 3, Shade(look.face, 0.62f));
    pen.RoundRect(5, 5, w - 5.0f, h - 5.0f - lip, r - 3, look.face);
    if (look.raised) pen.RoundRect(12, 9, w - 12.0f, h * 0.36f, r * 0.6f, WithAlpha(kWhiteInk, 70));
}

ArtImage Button(int w, int h, ButtonLook look, int slice = 0) {
    ArtImage art{Bitmap(w, h), slice, true};
    Pen pen(art.bitmap);
    ButtonBase(pen, w, h, look);
    return art;
}

// A word on a button face with a dark shadow, centred in the raised part.
void ButtonWord(Pen& pen, std::string_view word, Vec2 c, float height) {
    pen.Text(word, {c.x + 2, c.y + 3}, height, height * 0.2f, WithAlpha(kInk, 160));
    pen.Text(word, c, height, height * 0.2f, kWhiteInk);
}

ArtImage Icon(int size = 96) {
    return ArtImage{Bitmap(size, size), 0, true};
}

// A round badge behind an icon, for the icon families that sit on the menu bar.
void Disc(Pen& pen, Vec2 c, float r, Rgba colour) {
    pen.Circle(c, r + 3, kInk);
    pen.Circle(c, r, colour);
    pen.Circle({c.x, c.y - r * 0.1f}, r * 0.86f, Shade(colour, 1.15f));
}

ArtImage Placeholder() {
    ArtImage art{Bitmap(64, 64), 0, false};
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            art.bitmap.At(x, y) =
                ((x / 16 + y / 16) % 2 == 0) ? Rgba{255, 0, 255, 255} : Rgba{24, 0, 24, 255};
    Pen pen(art.bitmap);
    pen.Text("?", {32, 32}, 30, 6, kWhiteInk);
    return art;
}

// Parses "<prefix>NN<suffix>" into NN within [lo, hi].
bool NumberedName(std::string_view name, std::string_view prefix, std::string_view suffix, int lo, int hi,
                  int& n) {
    if (name.size() != prefix.size() + 2 + suffix.size() || !name.starts_with(prefix) ||
        !name.ends_with(suffix))
        return false;
    const char a = name[prefix.size()];
    const char b = name[prefix.size() + 1];
    if (a < '0' || a > '9' || b < '0' || b > '9') return false;
    n = (a - '0') * 10 + (b - '0');
    return n >= lo && n <= hi;
}

ArtImage DrawButton(std::string_view name, bool& found) {
    found = true;
    const Vec2 c{128, 52};
    if (name == "Button") return Button(256, 112, {kBlue}, 40);
    if (name == "ButtonDisabled") return Button(256, 112, {kGrey, false}, 40);
    if (name == "SprBtnCreateNemo") {
        ArtImage art = Button(256, 112, {kGreen});
        Pen pen(art.bitmap);
        Figure(pen, {108, 56}, 72, kBlue);
        pen.Circle({170, 50}, 22, kInk);
        pen.Text("+", {170, 50}, 30, 7, kWhiteInk);
        return art;
    }
    if (name == "SprBtnCreateNemoD" || name == "SprBtnCreateNemoF" || name == "SprBtnCreateNemoM") {
        const char kind = name.back();
        ArtImage art = Button(256, 112, {kind == 'D' ? kRed : kind == 'F' ? kBlue : kOrange});
        Pen pen(art.bitmap);
        Figure(pen, {96, 56}, 66, kGreen);
        if (kind == 'D') Diamond(pen, {166, 52}, 50, kRed);
        if (kind == 'F') Fragment(pen, {166, 52}, 56);
        if (kind == 'M') Coin(pen, {166, 52}, 54);
        return art;
    }
    if (name == "SprBtnCreateNemoReLoad") {
        ArtImage art = Button(256, 112, {kPurple});
        Pen pen(art.bitmap);
        Arc(pen, c, 28, 200, 470, 9, kWhiteInk);
        pen.Polygon({{c.x + 16, c.y - 40}, {c.x + 36, c.y - 18}, {c.x + 8, c.y - 14}}, kWhiteInk);
        return art;
    }
    if (name == "BtnStart") {
        ArtImage art = Button(320, 128, {kGreen});
        Pen pen(art.bitmap);
        PlayTriangle(pen, {72, 58}, 56, kWhiteInk);
        ButtonWord(pen, "START", {186, 58}, 40);
        return art;
    }
    if (name == "BtnOfflineDouble") {
        ArtImage art = Button(256, 112, {kOrange});
        Pen pen(art.bitmap);
        pen.RoundRect(32, 28, 92, 76, 8, kInk);
        PlayTriangle(pen, {62, 52}, 36, kWhiteInk);
        ButtonWord(pen, "x2", {164, 52}, 44);
        return art;
    }
    if (name == "BtnOfflineCancel") {
        ArtImage art = Button(256, 112, {kGrey});
        Pen pen(art.bitmap);
        pen.Line({c.x - 22, c.y - 22}, {c.x + 22, c.y + 22}, 12, kWhiteInk);
        pen.Line({c.x + 22, c.y - 22}, {c.x - 22, c.y + 22}, 12, kWhiteInk);
        return art;
    }
    // row buttons of the upgrade, item and quest lists: a state word on a coloured face
    struct Row {
        std::string_view name;
        std::string_view word;
        bool raised;
        Rgba face;
    };
    constexpr Row kRows[] = {
        {"UP04", "UP", false, {120, 126, 138, 255}},  // not affordable
        {"UP05", "UP", true, {76, 186, 96, 255}},       {"UP06", "UP", true, {52, 170, 160, 255}},
        {"UP07", "UP", true, {132, 196, 60, 255}},      {"buy05", "BUY", true, {64, 132, 226, 255}},
        {"Max05", "MAX", false, {222, 168, 40, 255}},   {"Max07", "MAX", false, {232, 140, 40, 255}},
        {"Max006", "MAX", false, {200, 120, 200, 255}}, {"QuestMax", "MAX", false, {240, 196, 70, 255}},
        {"Wait061", "", false, {110, 116, 130, 255}},   {"Wait001", "", false, {96, 104, 150, 255}},
        {"Receive06", "", true, {240, 140, 52, 255}},   {"Receive00", "", true, {226, 92, 120, 255}},
        {"Video00", "AD", true, {200, 52, 60, 255}},
    };
    for (const Row& row : kRows) {
        if (name != row.name) continue;
        ArtImage art = Button(192, 96, {row.face, row.raised});
        Pen pen(art.bitmap);
        const Vec2 mid{96, row.raised ? 44.0f : 48.0f};
        if (row.word == "UP") {
            UpArrow(pen, {44, mid.y}, 44, kWhiteInk);
            ButtonWord(pen, row.word, {122, mid.y}, 34);
        } else if (row.word == "AD") {
            PlayTriangle(pen, {56, mid.y}, 44, kWhiteInk);
            ButtonWord(pen, row.word, {128, mid.y}, 34);
        } else if (!row.word.empty()) {
            if (name == "QuestMax") pen.Star({28, mid.y}, 16, 7, 5, kWhiteInk);
            ButtonWord(pen, row.word, {name == "QuestMax" ? 110.0f : 96.0f, mid.y}, 34);
        } else if (name.starts_with("Wait")) {
            Clock(pen, mid, name == "Wait061" ? 60 : 52);
        } else {
            Gift(pen, mid, name == "Receive06" ? 62 : 54, name == "Receive06" ? kRed : kBlue);
        }
        return art;
    }
    found = false;
    return {};
}

ArtImage DrawIcon(std::string_view name, bool& found) {
    found = true;
    const Vec2 c{48, 48};
    ArtImage art = Icon();
    Pen pen(art.bitmap);
    if (name == "IconMoney") {
        Coin(pen, {38, 58}, 52);
        Coin(pen, {58, 40}, 52);
    } else if (name == "icon_coin") {
        Coin(pen, c, 76);
    } else if (name == "IconRedDia") {
        Diamond(pen, c, 72, kRed);
    } else if (name == "icon_theme1_55") {
        Diamond(pen, {c.x, c.y + 4}, 64, {232, 52, 96, 255});
        pen.Star({74, 22}, 12, 4, 4, kWhiteInk);
    } else if (name == "IconFragment") {
        Fragment(pen, c, 78);
    } else if (name == "icon_theme6_55") {
        Fragment(pen, {38, 52}, 56);
        Fragment(pen, {62, 46}, 46);
    } else if (name == "IconSpeed" || name == "Icon_100_100_speed2" || name == "Icon_100_100_speed1_off") {
        const bool off = name == "Icon_100_100_speed1_off";
        Disc(pen, c, 40, off ? kGrey : (name == "IconSpeed" ? kBlue : kOrange));
        if (name == "IconSpeed") {
            pen.Polygon({{30, 30}, {50, 48}, {30, 66}}, kWhiteInk);
            pen.Polygon({{50, 30}, {70, 48}, {50, 66}}, kWhiteInk);
        } else {
            ButtonWord(pen, off ? "x1" : "x2", c, 34);
        }
    } else if (name == "IconAuto" || name == "Icon_100_100_autot" || name == "Icon_100_100_autot_off") {
        const bool off = name == "Icon_100_100_autot_off";
        Disc(pen, c, 40, off ? kGrey : (name == "IconAuto" ? kPurple : kGreen));
        Arc(pen, c, 28, 200, 480, 6, kWhiteInk);
        ButtonWord(pen, "A", c, 28);
    } else if (name == "IconQuest") {
        pen.RoundRect(18, 12, 78, 84, 8, kInk);
        pen.RoundRect(22, 16, 74, 80, 6, {240, 226, 190, 255});
        for (int i = 0; i < 3; ++i) pen.RoundRect(30, 30 + i * 14.0f, 66, 36 + i * 14.0f, 3, kWood);
        pen.Circle({70, 72}, 14, kRed);
        pen.Line({70, 64}, {70, 73}, 4, kWhiteInk);
        pen.Circle({70, 79}, 2.2f, kWhiteInk);
    } else if (name == "IconSetting") {
        Gear(pen, c, 84, kInk);
        Gear(pen, c, 74, kSilver);
    } else if (name == "IconItem" || name == "Sword01" || name == "ReinForceAttact") {
        if (name == "ReinForceAttact") Disc(pen, c, 40, kRed);
        if (name == "IconItem") Disc(pen, c, 40, kWood);
        Sword(pen, c, name == "Sword01" ? 84 : 66);
    } else if (name == "IconReinforce" || name == "ReinForceRank") {
        const std::vector<Vec2> shield{{16, 14}, {80, 14}, {80, 50}, {48, 86}, {16, 50}};
        pen.Polygon(Translate(shield, -4.8f, -4.8f, 1.1f), kInk);
        pen.Polygon(shield, name == "IconReinforce" ? kBlue : GroupColour(5));
        UpArrow(pen, {48, 46}, 40, kWhiteInk);
    } else if (name == "IconLevelUp") {
        Disc(pen, c, 40, kGreen);
        UpArrow(pen, c, 56, kWhiteInk);
    } else if (name == "IconAd") {
        pen.RoundRect(10, 20, 86, 76, 10, kInk);
        pen.RoundRect(15, 25, 81, 71, 7, {70, 80, 110, 255});
        PlayTriangle(pen, c, 36, kWhiteInk);
        pen.Line({38, 80}, {58, 80}, 6, kInk);
    } else if (name == "ReinForceMan") {
        Disc(pen, c, 40, kGreen);
        Figure(pen, {48, 50}, 62, kBlue);
    } else if (name == "icon_theme5_117") {  // money bonus
        Disc(pen, c, 40, kGold);
        Coin(pen, {44, 52}, 44);
        pen.Text("+", {70, 26}, 22, 6, kInk);
    } else if (name == "icon_theme5_1") {  // one more waiting unit
        Disc(pen, c, 40, kBlue);
        Figure(pen, {42, 50}, 54, kGreen);
        pen.Text("+", {70, 30}, 22, 6, kWhiteInk);
    } else if (name == "icon_theme5_94" || name == "Icon_100_100_Wait") {
        if (name == "icon_theme5_94") Disc(pen, c, 40, kPurple);
        Clock(pen, c, name == "Icon_100_100_Wait" ? 80 : 58);
    } else if (name == "Icon_100_100_Receive") {
        Gift(pen, c, 74, kRed);
    } else if (name == "icon_theme0_132") {
        Disc(pen, c, 40, kBlue);
        Diamond(pen, {36, 52}, 34, kRed);
        Diamond(pen, {60, 44}, 34, {72, 170, 240, 255});
    } else {
        found = false;
    }
    return art;
}

ArtImage DrawScenery(std::string_view name, bool& found) {
    found = true;
    if (name == "Tile" || name == "TileLocked") {
        ArtImage art = Icon(128);
        Pen pen(art.bitmap);
        const bool locked = name == "TileLocked";
        const Rgba base = locked ? Rgba{52, 56, 68, 255} : Rgba{86, 106, 136, 255};
        pen.RoundRect(4, 4, 124, 124, 16, Shade(base, 0.7f));
        pen.RoundRect(8, 8, 120, 116, 13, base);
        pen.RoundRect(16, 14, 112, 40, 8, WithAlpha(kWhiteInk, locked ? 14 : 30));
        if (locked) {
            Arc(pen, {64, 56}, 16, 180, 360, 7, kGrey);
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
            const float tw = (x1 - x0) / (teeth * 2 - 1);
            for (int i = 0; i < teeth; ++i) {
                const float tx = x0 + i * 2 * tw;
                pen.RoundRect(tx - 3, y0 - 20, tx + tw + 3, y0 + 2, 3, kInk);
                pen.RoundRect(tx, y0 - 17, tx + tw, y0 + 2, 2, stone);
            }
        };
        wallPart(60, 90, 452, 188, 9);
        wallPart(8, 40, 108, 188, 3);
        wallPart(404, 40, 504, 188, 3);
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
                auto lerp = [t](std::uint8_t a, std::uint8_t b) {
                    return static_cast<std::uint8_t>(std::lround(a + (b - a) * t));
                };
                art.bitmap.At(x, y) = {lerp(top.r, bottom.r), lerp(top.g, bottom.g), lerp(top.b, bottom.b),
                                       255};
            }
        Pen pen(art.bitmap);
        if (title) {
            pen.Circle({104, 150}, 22, {255, 214, 130, 255});
            pen.Ellipse({30, 250}, 90, 56, {70, 52, 96, 255});
            pen.Ellipse({130, 262}, 80, 60, {52, 40, 80, 255});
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
        const Vec2 knob{on ? 94.0f : 34.0f, 32};
        pen.Circle(knob, 24, kInk);
        pen.Circle(knob, 20, kWhiteInk);
        if (on) pen.Line({26, 32}, {52, 32}, 5, WithAlpha(kWhiteInk, 180));
        return art;
    }
    found = false;
    return {};
}

std::vector<std::string> BuildNames() {
    std::vector<std::string> names;
    char buffer[32];
    for (int i = 0; i <= 24; ++i) {
        std::snprintf(buffer, sizeof buffer, "Mon%02d", i);
        names.emplace_back(buffer);
    }
    for (int r = 1; r <= 38; ++r) {
        std::snprintf(buffer, sizeof buffer, "Rank%02d_Clear", r);
        names.emplace_back(buffer);
        std::snprintf(buffer, sizeof buffer, "RankNemo%02d_Clear", r);
        names.emplace_back(buffer);
    }
    for (const char* n : {"Tile",
                          "TileLocked",
                          "Castle",
                          "CastleLine",
                          "Arrow",
                          "HitMark",
                          "PanelFrame",
                          "ToggleOn",
                          "ToggleOff",
                          "SprBtnCreateNemo",
                          "SprBtnCreateNemoD",
                          "SprBtnCreateNemoF",
                          "SprBtnCreateNemoM",
                          "SprBtnCreateNemoReLoad",
                          "BtnStart",
                          "BtnOfflineDouble",
                          "BtnOfflineCancel",
                          "Button",
                          "ButtonDisabled",
                          "UP04",
                          "UP05",
                          "UP06",
                          "UP07",
                          "buy05",
                          "Max05",
                          "Max07",
                          "Max006",
                          "QuestMax",
                          "Wait061",
                          "Wait001",
                          "Receive06",
                          "Receive00",
                          "Video00",
                          "IconMoney",
                          "IconRedDia",
                          "IconFragment",
                          "IconSpeed",
                          "IconAuto",
                          "IconQuest",
                          "IconSetting",
                          "IconItem",
                          "IconReinforce",
                          "IconLevelUp",
                          "IconAd",
                          "icon_coin",
                          "icon_theme1_55",
                          "icon_theme6_55",
                          "icon_theme5_117",
                          "icon_theme5_1",
                          "icon_theme5_94",
                          "icon_theme0_132",
                          "Sword01",
                          "ReinForceAttact",
                          "ReinForceMan",
                          "ReinForceRank",
                          "Icon_100_100_autot",
                          "Icon_100_100_autot_off",
                          "Icon_100_100_speed2",
                          "Icon_100_100_speed1_off",
                          "Icon_100_100_Wait",
                          "Icon_100_100_Receive"})
        names.emplace_back(n);
    return names;
}

}  // namespace

ArtImage DrawArt(std::string_view name) {
    int n = 0;
    if (NumberedName(name, "Mon", "", 0, 24, n)) {
        ArtImage art = Icon(128);
        Pen pen(art.bitmap);
        Monster(pen, n);
        return art;
    }
    if (NumberedName(name, "Rank", "_Clear", 1, 38, n)) {
        ArtImage art = Icon(128);
        Pen pen(art.bitmap);
        RankBadge(pen, n);
        return art;
    }
    if (NumberedName(name, "RankNemo", "_Clear", 1, 38, n)) {
        ArtImage art = Icon(128);
        Pen pen(art.bitmap);
        UnitFigure(pen, n);
        return art;
    }
    bool found = false;
    if (ArtImage art = DrawScenery(name, found); found) return art;
    if (ArtImage art = DrawButton(name, found); found) return art;
    if (ArtImage art = DrawIcon(name, found); found) return art;
    return Placeholder();
}

const ArtImage& Art(std::string_view name) {
    static std::map<std::string, ArtImage, std::less<>> cache;
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    ArtImage art = DrawArt(name);
    if (!art.known) std::cerr << "image \"" << name << "\" has no picture; showing the placeholder\n";
    return cache.emplace(std::string(name), std::move(art)).first->second;
}

const std::vector<std::string>& ArtNames() {
    static const std::vector<std::string> names = BuildNames();
    return names;
}

}  // namespace render
