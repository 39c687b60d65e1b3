// The menu bar along the bottom edge, with the settings, help and quit buttons above the board, and
// the help manager that shows the help panel in place of the battle.
#pragma once

#include "platform/engine/game_object.h"
#include "shell/click_menu.h"

namespace panels {

// The panels the menu switches and their owners' calls, given to every menu button.
struct MenuPanels {
    engine::GameObject* create = nullptr;
    engine::GameObject* nemoUp = nullptr;
    engine::GameObject* reinforce = nullptr;
    engine::GameObject* item = nullptr;
    engine::GameObject* set = nullptr;
    engine::GameObject* ad = nullptr;
    engine::GameObject* quest = nullptr;
    engine::GameObject* help = nullptr;
    ClickMenu::Owners owners;
};

void ComposeMenuBar(engine::GameObject& ui, const MenuPanels& panels);

}  // namespace panels
