/*
 * Draws a button picture for an exact name, or returns nothing so that the caller can try another
 * family. Each branch takes a finished face from Button and then draws its marks over it with a
 * pen on the same bitmap. Buttons with their own layout are tested first; the list buttons, which
 * differ only in colour, mark and height, come from a table at the end.
 */
#include "app/art/art_kit.h"
#include "app/art/catalogue_parts.h"

namespace art {

std::optional<ArtImage> ButtonArt(std::string_view name) {
    // The middle of a 256 by 112 button is at y 56; marks sit 4 higher because the raised face
    // lies above its lip.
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
        // The full names were matched above, so the last letter can only be D, F or M. It picks
        // the face colour here and exactly one of the three marks below.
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
        // From 200 to 470 degrees is a sweep of 270. It runs on past 360 and leaves the quarter at
        // the lower left open.
        Arc(pen, c, 28, 200, 470, 9, kWhiteInk);
        pen.Polygon({{c.x + 16, c.y - 40}, {c.x + 36, c.y - 18}, {c.x + 8, c.y - 14}}, kWhiteInk);
        return art;
    }
    if (name == "BtnStart") {
        ArtImage art = Button(320, 128, {kGreen});
        Pen pen(art.bitmap);
        PlayTriangle(pen, {46, 58}, 42, kWhiteInk);
        return art;
    }
    if (name == "BtnOfflineDouble") {
        ArtImage art = Button(256, 112, {kOrange});
        Pen pen(art.bitmap);
        pen.RoundRect(32, 28, 92, 76, 8, kInk);
        PlayTriangle(pen, {62, 52}, 36, kWhiteInk);
        return art;
    }
    if (name == "BtnOfflineCancel") {
        ArtImage art = Button(256, 112, {kGrey});
        Pen pen(art.bitmap);
        pen.Line({c.x - 22, c.y - 22}, {c.x + 22, c.y + 22}, 12, kWhiteInk);
        pen.Line({c.x + 22, c.y - 22}, {c.x - 22, c.y + 22}, 12, kWhiteInk);
        return art;
    }
    // Row buttons of the upgrade, item and quest lists: a coloured face with a mark on the left, the
    // caption goes over the rest; the slot buttons carry one centred picture and no caption.
    enum class Mark { None, Up, Play, Star, Clock, Gift };
    struct Row {
        std::string_view name;
        Mark mark;
        bool raised;
        Rgba face;
    };
    // The fields stand in the order name, mark, raised, face. The rows that are not raised are the
    // same names that LooksResting in game_art.cpp lists, so a change to one needs the same change
    // there.
    constexpr Row kRows[] = {
        {"UP04", Mark::Up, false, {120, 126, 138, 255}},  // not affordable
        {"UP05", Mark::Up, true, {76, 186, 96, 255}},
        {"UP06", Mark::Up, true, {52, 170, 160, 255}},
        {"UP07", Mark::Up, true, {132, 196, 60, 255}},
        {"buy05", Mark::None, true, {64, 132, 226, 255}},
        {"Max05", Mark::None, false, {222, 168, 40, 255}},
        {"Max07", Mark::None, false, {232, 140, 40, 255}},
        {"Max006", Mark::None, false, {200, 120, 200, 255}},
        {"QuestMax", Mark::Star, false, {240, 196, 70, 255}},
        {"Wait061", Mark::Clock, false, {110, 116, 130, 255}},
        {"Wait001", Mark::Clock, false, {96, 104, 150, 255}},
        {"Receive06", Mark::Gift, true, {240, 140, 52, 255}},
        {"Receive00", Mark::Gift, true, {226, 92, 120, 255}},
        {"Video00", Mark::Play, true, {200, 52, 60, 255}},
    };
    for (const Row& row : kRows) {
        if (name != row.name) continue;
        ArtImage art = Button(192, 96, {row.face, row.raised});
        Pen pen(art.bitmap);
        // A flat button is centred at half its height, 48; a raised one 4 higher, to stay in the
        // middle of the face above the lip.
        const Vec2 mid{96, row.raised ? 44.0f : 48.0f};
        switch (row.mark) {
            case Mark::Up:
                UpArrow(pen, {36, mid.y}, 40, kWhiteInk);
                break;
            case Mark::Play:
                PlayTriangle(pen, {36, mid.y}, 40, kWhiteInk);
                break;
            case Mark::Star:
                pen.Star({30, mid.y}, 16, 7, 5, kWhiteInk);
                break;
            case Mark::Clock:
                // The clock and gift buttons use the whole centre, while the marks above stay at
                // the left to leave room for a caption. Within each pair the name only changes the
                // size, and for gifts the colour.
                Clock(pen, mid, name == "Wait061" ? 60 : 52);
                break;
            case Mark::Gift:
                Gift(pen, mid, name == "Receive06" ? 62 : 54, name == "Receive06" ? kRed : kBlue);
                break;
            case Mark::None:
                break;
        }
        return art;
    }
    // Not an error: DrawGameArt goes on to the next family, and EffectArt passes the empty result
    // on.
    return std::nullopt;
}

}  // namespace art
