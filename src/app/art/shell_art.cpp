/*
 * Draws the menu buttons and the logo with its backdrop. The four menu names share one canvas and
 * differ in the disc and the sign on it, while the logo is composed in layers on a bitmap of its
 * own. Other names give an empty result, and DrawGameArt then tries ButtonArt.
 */
#include <cmath>

#include "app/art/art_kit.h"
#include "app/art/catalogue_parts.h"

namespace art {

std::optional<ArtImage> ShellArt(std::string_view name) {
    if (name == "MenuCreate" || name == "MenuHelp" || name == "MenuBattle" || name == "MenuQuit") {
        ArtImage art = Icon(96);
        Pen pen(art.bitmap);
        const Vec2 c{48, 48};
        if (name == "MenuCreate") {
            Disc(pen, c, 40, kGreen);
            Figure(pen, {42, 50}, 50, kBlue);
            // A dark spot under the plus sign, so that it stands out against both the figure and
            // the disc.
            pen.Circle({66, 30}, 13, kInk);
            pen.Text("+", {66, 30}, 18, 5, kWhiteInk);
        } else if (name == "MenuHelp") {
            Disc(pen, c, 40, kBlue);
            pen.Text("?", c, 44, 9, kWhiteInk);
        } else if (name == "MenuBattle") {
            Disc(pen, c, 40, kOrange);
            Sword(pen, c, 60);
        } else {
            Disc(pen, c, 40, kRed);
            // Sweeps 300 degrees and leaves a gap from 240 to 300, centred on the top, where the
            // upright stroke goes: a power sign. Only MenuQuit can reach this branch.
            Arc(pen, c, 20, 300, 600, 7, kWhiteInk);
            pen.Line({48, 20}, {48, 46}, 7, kWhiteInk);
        }
        return art;
    }
    if (name == "LogoBackground") {
        ArtImage art{Bitmap(16, 16), 0, true};
        // One opaque colour in each pixel, so it can be stretched to any size without a visible
        // change.
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) art.bitmap.At(x, y) = {30, 26, 44, 255};
        return art;
    }
    if (name == "Logo") {  // a shield with the castle, crossed by an arrow
        ArtImage art{Bitmap(256, 256), 0, true};
        Pen pen(art.bitmap);
        const std::vector<Vec2> shield{{128, 12}, {232, 48}, {222, 150}, {128, 244}, {34, 150}, {24, 48}};
        pen.Polygon(shield, kInk);
        pen.Polygon({{128, 26}, {218, 58}, {209, 146}, {128, 228}, {47, 146}, {38, 58}}, kBlue);
        // Repeats the right-hand points of the blue shield and closes straight down x = 128, which
        // darkens that half only.
        pen.Polygon({{128, 26}, {218, 58}, {209, 146}, {128, 228}}, Shade(kBlue, 0.85f));
        // The battlements run down to 108 and the wall starts at 102, so the overlap hides the
        // join.
        for (int i = 0; i < 4; ++i) pen.RoundRect(76 + i * 28.0f, 88, 92 + i * 28.0f, 108, 2, kSilver);
        pen.RoundRect(76, 102, 180, 170, 4, kSilver);
        pen.RoundRect(114, 134, 142, 170, 12, kInk);
        pen.Line({56, 196}, {200, 64}, 7, kInk);
        pen.Line({56, 196}, {200, 64}, 4, kWood);
        pen.Polygon({{208, 56}, {184, 64}, {200, 80}}, kGold);
        pen.Polygon({{62, 178}, {48, 186}, {64, 200}}, kRed);
        // The first feather moved by 8 across and 10 down; change both together.
        pen.Polygon({{70, 188}, {56, 196}, {72, 210}}, kRed);
        return art;
    }
    return std::nullopt;
}

}  // namespace art
