#include "app/art/art_kit.h"
#include "app/art/catalogue_parts.h"

namespace art {

std::optional<ArtImage> ButtonArt(std::string_view name) {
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
    return std::nullopt;
}

}  // namespace art
