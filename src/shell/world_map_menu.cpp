/*
 * Shows one map and hides the others when a tab is tapped: the name "SprMapMenu03" picks Maps[2],
 * and a name that fits none changes nothing.
 */
#include "shell/world_map_menu.h"

#include <string>

#include "state/guard.h"

void WorldMapMenu::OnTap() {
    if (busy_) return;
    busy_ = true;
    GuardText("WorldMapMenu::OnClick Error=", [&] {
        const std::string& name = Object().Name();
        for (std::size_t i = 0; i < Maps.size(); ++i)
            if (name == "SprMapMenu0" + std::to_string(i + 1))
                for (std::size_t j = 0; j < Maps.size(); ++j) Maps[j]->SetActive(j == i);
    });
    busy_ = false;
}
