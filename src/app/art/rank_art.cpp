#include <algorithm>
#include <cmath>
#include <string>

#include "app/art/art_kit.h"
#include "app/art/catalogue_parts.h"

namespace art {

// ---- rank badges: a shield in the group's colour, the group's symbol repeated by the step, the number below

void RankBadge(Pen& pen, int rank) {
    const int group = RankGroup(rank);
    const int step = RankStep(rank);
    // Each step a shade lighter, so neighbours in a group differ at a glance as well as by count.
    const Rgba colour = Shade(GroupColour(group), 0.82f + 0.06f * static_cast<float>(step));
    const std::vector<Vec2> shield{{14, 10}, {114, 10}, {114, 66}, {64, 122}, {14, 66}};
    pen.Polygon(Translate(shield, -6.4f, -6.4f, 1.1f), kInk);
    pen.Polygon(shield, colour);
    pen.Polygon({{20, 16}, {108, 16}, {108, 64}, {64, 114}, {20, 64}}, Shade(colour, 0.8f));

    const Rgba symbol = group == 4 ? kWhiteInk : (group >= 5 ? kGold : kWhiteInk);
    const float top = 18;
    const float bottom = 58;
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
            for (int i = 0; i < step; ++i) Chevron(pen, {64, top + 2 + i * 7.0f}, 56, 5, symbol);
            break;
        case 1:  // bars stacked
            for (int i = 0; i < step; ++i)
                pen.RoundRect(36, top + i * 7.0f, 92, top + i * 7.0f + 5, 2.5f, symbol);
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
    // The number, large and outlined: on a unit the badge is a third of this size, and the number
    // must still read at sixteen pixels on every colour.
    const std::string number = std::to_string(rank);
    const float height = 42;
    const Vec2 at{64, 84};
    pen.Text(number, at, height, 17, kInk);
    pen.Text(number, at, height, 7, kWhiteInk);
}

// ---- unit figures: a bowman in the group's colour, pips for the step, crown and cape for the top two

void UnitFigure(Pen& pen, int rank) {
    const int group = RankGroup(rank);
    const int step = RankStep(rank);
    const Rgba colour = GroupColour(group);
    const Rgba dark = Shade(colour, 0.65f);

    // Has to come first, so that legs, body and head cover the middle of the cape and only its
    // sides show.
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
        // Pips are 8 apart about the middle of the body: three sit at 56, 64 and 72, above the
        // belt.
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
        // The function gives a distance, negative inside. Taking the larger of disc and half-plane
        // keeps only what lies in both: a dome of radius 24 cut flat at y = 36. At {64, 20} it
        // gives max(-6, -16) = -6, inside; at {64, 37} max(-23, 1) = 1, outside.
        pen.Shape(40, 14, 88, 40, kInk, [](Vec2 p) {
            const float d = std::sqrt((p.x - 64) * (p.x - 64) + (p.y - 38) * (p.y - 38)) - 24;
            return std::max(d, p.y - 36);
        });
        // The same dome with radius 21 and cut at 34, which leaves 3 of ink around the curve and 2
        // along the brim.
        pen.Shape(43, 17, 85, 36, dark, [](Vec2 p) {
            const float d = std::sqrt((p.x - 64) * (p.x - 64) + (p.y - 38) * (p.y - 38)) - 21;
            return std::max(d, p.y - 34);
        });
        // Crowned units do not get here, so gold means group 5 alone, while groups 3 and 4 get
        // red.
        if (group >= 3) pen.Line({64, 16}, {64, 6}, 5, group >= 5 ? kGold : kRed);  // plume
    }
    // bow in the right hand
    Arc(pen, {88, 76}, 26, -70, 70, 6, kInk);
    Arc(pen, {88, 76}, 26, -70, 70, 3, kWood);
    // The string joins the ends of the arc: 26 * cos 70 is about 9, so x = 97, and 26 * sin 70 is
    // about 24, so y runs from 52 to 100. Changing the arc means changing these points too.
    pen.Line({97, 52}, {97, 100}, 1.5f, kWhiteInk);
}

}  // namespace art
