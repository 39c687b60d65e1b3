/*
 * Draws the small square icons, chosen by name in one long chain of branches. They all share one
 * canvas and pen made at the top, so a branch only adds shapes and the common return at the end
 * hands the picture back. Names that differ in a detail share a branch and test the name again
 * inside it. Within a branch later shapes cover earlier ones, so discs and outlines come first.
 */
#include "app/art/art_kit.h"
#include "app/art/catalogue_parts.h"

namespace art {

std::optional<ArtImage> IconArt(std::string_view name) {
    // The middle of the default 96-unit icon; the fixed coordinates below assume that size too.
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
        // The off look takes the grey disc whatever the other names use, so it is tested before
        // them.
        const bool off = name == "Icon_100_100_speed1_off";
        Disc(pen, c, 40, off ? kGrey : (name == "IconSpeed" ? kBlue : kOrange));
        // One arrowhead for normal speed, two for double speed.
        if (off) {
            pen.Polygon({{38, 30}, {60, 48}, {38, 66}}, kWhiteInk);
        } else {
            pen.Polygon({{30, 30}, {50, 48}, {30, 66}}, kWhiteInk);
            // Starts at x 50, where the first arrowhead has its tip, so the two touch without
            // overlapping. Together they span 30 to 70, about the middle of the disc.
            pen.Polygon({{50, 30}, {70, 48}, {50, 66}}, kWhiteInk);
        }
    } else if (name == "IconAuto" || name == "Icon_100_100_autot" || name == "Icon_100_100_autot_off") {
        const bool off = name == "Icon_100_100_autot_off";
        Disc(pen, c, 40, off ? kGrey : (name == "IconAuto" ? kPurple : kGreen));
        // Going round by itself: a circling arrow about a play mark.
        Arc(pen, c, 28, 200, 480, 6, kWhiteInk);
        pen.Polygon({{c.x + 22, c.y - 34}, {c.x + 36, c.y - 16}, {c.x + 14, c.y - 14}}, kWhiteInk);
        PlayTriangle(pen, {c.x + 2, c.y}, 26, kWhiteInk);
    } else if (name == "IconQuest") {
        // Whether a quest waits is the menu's own mark, drawn over this only while one does.
        Disc(pen, c, 40, kWood);
        pen.RoundRect(30, 22, 66, 74, 5, kWhiteInk);
        // The lines lie 12 apart, at 34 to 39, 46 to 51 and 58 to 63, inside the sheet that runs
        // from 22 to 74.
        for (int i = 0; i < 3; ++i) pen.RoundRect(36, 34 + i * 12.0f, 60, 39 + i * 12.0f, 2, kWood);
    } else if (name == "IconSetting") {
        Gear(pen, c, 84, kInk);
        // The larger ink gear below shows round this one as an outline; in the other order it
        // would cover the silver.
        Gear(pen, c, 74, kSilver);
    } else if (name == "IconItem" || name == "Sword01" || name == "ReinForceAttact") {
        if (name == "ReinForceAttact") Disc(pen, c, 40, kRed);
        if (name == "IconItem") Disc(pen, c, 40, kWood);
        // Sword01 has no disc behind it, so its sword can be larger than the 66 used on a disc.
        Sword(pen, c, name == "Sword01" ? 84 : 66);
    } else if (name == "IconReinforce") {
        Disc(pen, c, 40, kBlue);
        pen.Polygon({{28, 26}, {68, 26}, {68, 50}, {48, 74}, {28, 50}}, kWhiteInk);
        // Drawn in the disc's own blue, so the arrow looks cut out of the white shield.
        UpArrow(pen, {48, 47}, 30, kBlue);
    } else if (name == "ReinForceRank") {
        const std::vector<Vec2> shield{{16, 14}, {80, 14}, {80, 50}, {48, 86}, {16, 50}};
        // The outline is the same shield enlarged by a tenth. The shift of -4.8 is a tenth of 48
        // and keeps the centre in place: 48 * 1.1 - 4.8 is 48, while the sides move from 16 and 80
        // to 12.8 and 83.2, leaving 3.2 of ink on each side.
        pen.Polygon(Translate(shield, -4.8f, -4.8f, 1.1f), kInk);
        // Group 5 is the highest of the six military groups, just below King.
        pen.Polygon(shield, GroupColour(5));
        UpArrow(pen, {48, 46}, 40, kWhiteInk);
    } else if (name == "IconLevelUp") {
        Disc(pen, c, 40, {52, 170, 160, 255});
        UpArrow(pen, c, 56, kWhiteInk);
    } else if (name == "IconAd") {
        Disc(pen, c, 40, kRed);
        pen.RoundRect(24, 30, 72, 66, 7, kWhiteInk);
        PlayTriangle(pen, {50, 48}, 24, kRed);
    } else if (name == "MarkAlert") {
        pen.Circle(c, 40, kInk);
        // Five units smaller than the ink circle under it, which leaves a rim of that width.
        pen.Circle(c, 35, kRed);
        pen.Line({48, 26}, {48, 54}, 11, kWhiteInk);
        pen.Circle({48, 70}, 6.5f, kWhiteInk);
    } else if (name == "MenuTabSelected") {
        pen.RoundRect(2, 2, 94, 94, 16, {46, 54, 86, 255});
        pen.RoundRect(14, 2, 82, 9, 3, kGold);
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
        // Without a disc to stay inside, the waiting icon's clock fills most of the canvas.
        Clock(pen, c, name == "Icon_100_100_Wait" ? 80 : 58);
    } else if (name == "Icon_100_100_Receive") {
        Gift(pen, c, 74, kRed);
    } else if (name == "icon_theme0_132") {
        Disc(pen, c, 40, kBlue);
        Diamond(pen, {36, 52}, 34, kRed);
        Diamond(pen, {60, 44}, 34, {72, 170, 240, 255});
    } else {
        // The unused canvas is dropped here. Without this branch an unknown name would come back
        // as an empty picture and pass for a known one.
        return std::nullopt;
    }
    return art;
}

}  // namespace art
