/*
 * Builds the bottom bar with its eight buttons, then the settings, help and quit buttons directly
 * under the UI root. All but quit carry a ClickMenu, and Wire gives each of those the same set of
 * panels and owner calls, so any of them can reach every panel. Quit carries a ClsClickMgr instead
 * and needs no panels.
 */
#include "app/panels/menu_bar.h"

#include <utility>

#include "app/panels/panel_parts.h"
#include "app/scene_layout.h"
#include "platform/ui/panel.h"
#include "platform/ui/sprite.h"
#include "shell/cls_click_mgr.h"

namespace panels {

namespace {

using engine::GameObject;

// Copies the pointers once, so the panels must be built and entered in MenuPanels before the bar
// is composed; later changes to that struct do not reach the buttons. A new panel needs a line
// here as well as a field there.
void Wire(ClickMenu& menu, const MenuPanels& panels) {
    menu._PanBaseCreateNemo = panels.create;
    menu._PanBaseNemoUP = panels.nemoUp;
    menu._PanBaseReinforce = panels.reinforce;
    menu._PanBaseItem = panels.item;
    menu._PanBaseSet = panels.set;
    menu._PanBaseAd = panels.ad;
    menu._PanBaseQuest = panels.quest;
    menu._PanHelp = panels.help;
    menu.owners = panels.owners;
}

}  // namespace

void ComposeMenuBar(GameObject& ui, const MenuPanels& panels) {
    auto& bar = Place(ui, "MenuBar", {0, layout::kMenuBarY, 0});
    bar.AddBehaviour<ui::Panel>(720, layout::kMenuBarHeight, "").tint = {0.09f, 0.1f, 0.16f, 1};
    // Object name and image, from left to right. The two differ, so the image is always passed to
    // ButtonAt.
    const std::pair<const char*, const char*> kBottom[] = {{"SprMenuCreateNemo", "MenuCreate"},
                                                           {"SprMenuNemoUp", "IconLevelUp"},
                                                           {"SprMenuReinforce", "IconReinforce"},
                                                           {"SprMenuItem", "IconItem"},
                                                           {"SprMenuAd", "IconAd"},
                                                           {"SprMenuQuest", "IconQuest"},
                                                           {"SprMenuBattle", "MenuBattle"},
                                                           {"SpraUTOiCON", "IconAuto"}};
    // Half of the seven gaps between eight buttons, which centres the row on the bar. Adding or
    // removing an entry means changing this factor.
    float x = -3.5f * layout::kMenuButtonSpacing;
    for (const auto& [name, image] : kBottom) {
        Wire(ButtonAt(bar, name, {x, 0, 0}, layout::kMenuButtonSize, layout::kMenuButtonSize, image)
                 .AddBehaviour<ClickMenu>(),
             panels);
        x += layout::kMenuButtonSpacing;
    }

    // Placed in the board's coordinates: above its top row, left of the lane.
    const float size = layout::kShellButtonSize;
    const float y = layout::kShellButtonsY;
    // A child of the UI root and not of the bar, so its position does not move with the bar's. The
    // next two buttons follow at steps of 72.
    Wire(ButtonAt(ui, "SprMenuSet", {layout::kShellButtonsX, y, 0}, size, size, "IconSetting")
             .AddBehaviour<ClickMenu>(),
         panels);
    Wire(ButtonAt(ui, "SprHelp", {layout::kShellButtonsX + 72, y, 0}, size, size, "MenuHelp")
             .AddBehaviour<ClickMenu>(),
         panels);
    ButtonAt(ui, "SprMenuQuit", {layout::kShellButtonsX + 144, y, 0}, size, size, "MenuQuit")
        .AddBehaviour<ClsClickMgr>();
}

}  // namespace panels
