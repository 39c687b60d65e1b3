/*
 * Composes the world map as a tree of pages, tabs and popups, with scripts on the tabs and popup
 * buttons. Pages and popups are created in loops of their own before the buttons that refer to
 * them, since each button's script is given the whole set. The first page starts active; the other
 * pages, the popups and the map itself start hidden.
 */
#include "app/panels/world_map.h"

#include <string>

#include "app/panels/panel_parts.h"
#include "app/widgets/lang_label.h"
#include "platform/ui/panel.h"
#include "shell/click_battle.h"
#include "shell/world_map_menu.h"

namespace panels {

namespace {

using engine::GameObject;

// Pads to two digits: 3 with the prefix Map gives Map03, while 10 gives Map10.
std::string Numbered(const char* prefix, int n) {
    return prefix + std::string(n < 10 ? "0" : "") + std::to_string(n);
}

}  // namespace

GameObject& ComposeWorldMap(GameObject& ui) {
    auto& map = Place(ui, "WorldMap");
    map.AddBehaviour<ui::Panel>(700, 1000);
    std::array<GameObject*, 5> maps{};
    for (int i = 0; i < 5; ++i) {
        auto& page = Place(map, Numbered("Map", i + 1), {0, -40, 0});
        page.AddBehaviour<ui::Panel>(660, 820);
        LabelAt(page, "LblMap", {0, 0, 0}, 400, 40).text = std::to_string(i + 1);
        page.SetActive(i == 0);
        maps[static_cast<std::size_t>(i)] = &page;
    }
    // A second loop is needed because every tab gets all five page pointers; inside the first loop
    // the early tabs would receive nulls for pages not yet made. The tabs stand at x = -260, -130,
    // 0, 130 and 260.
    for (int i = 0; i < 5; ++i) {
        auto& tab = ButtonAt(map, Numbered("SprMapMenu", i + 1),
                             {-260.0f + 130.0f * static_cast<float>(i), 440, 0}, 120, 80, "Button");
        tab.AddBehaviour<WorldMapMenu>().Maps = maps;
        Caption(tab, 30).text = std::to_string(i + 1);
    }

    std::array<GameObject*, 4> popups{};
    const char* const kButtons[4][2] = {{"SprMapPopupOK", "SprMapPopupCancel"},
                                        {"SprMapPopup02", nullptr},
                                        {"SprMapPopup03", nullptr},
                                        {"SprMapPopup04OK", "SprMapPopup04Cancel"}};
    for (int i = 0; i < 4; ++i) {
        auto& popup = Place(map, Numbered("ObjPop", i + 1));
        popup.AddBehaviour<ui::Panel>(560, 320);
        popups[static_cast<std::size_t>(i)] = &popup;
    }
    for (int i = 0; i < 4; ++i) {
        for (int b = 0; b < 2; ++b) {
            const char* name = kButtons[i][b];
            // A null name means the popup has no second button. The column index picks both side
            // and caption, so a lone button is an OK button and stays on the left at x = -120.
            if (name == nullptr) continue;
            auto& button = ButtonAt(*popups[static_cast<std::size_t>(i)], name,
                                    {b == 0 ? -120.0f : 120.0f, -80, 0}, 200, 90, "Button");
            button.AddBehaviour<ClickBattle>().ObjPops = popups;
            LangLabel::Choice(Caption(button, 32), b == 0 ? "확인" : "취소", b == 0 ? "OK" : "Cancel");
        }
        popups[static_cast<std::size_t>(i)]->SetActive(false);
    }
    map.SetActive(false);
    return map;
}

}  // namespace panels
