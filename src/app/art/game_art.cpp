/*
 * Turns a picture's name into its drawing and keeps the list of names the game uses. DrawGameArt
 * handles the numbered names itself and offers the others to each family in turn until one
 * answers. InstallGameArt hands that function to the renderer, while ArtWarmUp walks GameArtNames
 * to have the pictures drawn early. The list and the drawing code are separate, so a new picture
 * needs an entry in both.
 */
#include "app/art/game_art.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "app/art/art_kit.h"
#include "app/art/catalogue_parts.h"

namespace art {

namespace {

// Parses "<prefix>NN<suffix>" into NN within [lo, hi].
bool NumberedName(std::string_view name, std::string_view prefix, std::string_view suffix, int lo, int hi,
                  int& n) {
    // The exact length makes the two digit reads below stay inside the name. It also keeps the
    // families apart: "RankNemo05_Clear" starts with "Rank" and ends with "_Clear", but has 16
    // characters where the rank badges need 12.
    if (name.size() != prefix.size() + 2 + suffix.size() || !name.starts_with(prefix) ||
        !name.ends_with(suffix))
        return false;
    const char a = name[prefix.size()];
    const char b = name[prefix.size() + 1];
    if (a < '0' || a > '9' || b < '0' || b > '9') return false;
    n = (a - '0') * 10 + (b - '0');
    // n is already written when the range check fails: "Mon25" leaves 25 in it and returns false.
    // Callers may use n only after true.
    return n >= lo && n <= hi;
}

std::vector<std::string> BuildNames() {
    std::vector<std::string> names;
    // The longest name written here, such as "RankNemo38_Clear", takes 17 bytes with its
    // terminator.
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
    // These names are kept by hand and must match the drawing code letter for letter. One left out
    // here is still drawn when asked for, but not ahead of time by ArtWarmUp.
    for (const char* n : {"Logo",
                          "LogoBackground",
                          "MenuCreate",
                          "MenuHelp",
                          "MenuBattle",
                          "MenuQuit",
                          "Tile",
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
                          "SprBtnCreateNemo_Off",
                          "SprBtnCreateNemoD_Off",
                          "SprBtnCreateNemoF_Off",
                          "SprBtnCreateNemoM_Off",
                          "Glow",
                          "TitleSun",
                          "MarkAlert",
                          "MenuTabSelected",
                          "Spark",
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

std::optional<ArtImage> DrawGameArt(std::string_view name) {
    int n = 0;
    // The ranges here match the loops in BuildNames; widening one means widening the other, and
    // the drawing function must know the new numbers.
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
    // The first family that knows the name wins, so a name used in two families would show only
    // the earlier picture. IconArt comes last and its empty result becomes the answer for an
    // unknown name. It also creates its canvas before looking at the name, which the earlier
    // families' hits avoid.
    if (auto art = SceneryArt(name)) return art;
    if (auto art = ShellArt(name)) return art;
    if (auto art = ButtonArt(name)) return art;
    if (auto art = EffectArt(name)) return art;
    return IconArt(name);
}

const std::vector<std::string>& GameArtNames() {
    // Built on the first call and never changed after, so the reference stays valid and the order
    // fixed. ArtWarmUp relies on this when it keeps an index from frame to frame.
    static const std::vector<std::string> names = BuildNames();
    return names;
}

bool LooksResting(std::string_view name) {
    // Besides the disabled button and the waiting icon, these are the rows ButtonArt draws flat.
    static constexpr std::string_view kResting[] = {"ButtonDisabled", "UP04",    "Max05",
                                                    "Max07",          "Max006",  "QuestMax",
                                                    "Wait061",        "Wait001", "Icon_100_100_Wait"};
    // The ending must match with its underscore and capital, so "SprBtnCreateNemo_Off" counts as
    // resting and "ToggleOff" does not.
    return name.ends_with("_Off") ||
           std::find(std::begin(kResting), std::end(kResting), name) != std::end(kResting);
}

void InstallGameArt() {
    render::SetArtCatalogue(&DrawGameArt);
}

}  // namespace art
