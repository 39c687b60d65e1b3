// The panels' convention, in one place: a shown panel is active at (0, 0, 0); a panel put away is
// inactive at (3, 0, 0), beyond the right edge of the screen. A popup of a PopupLayer tells its layer.
#pragma once

#include "platform/engine/game_object.h"

namespace ui {

void ShowPanel(engine::GameObject& panel, bool shown);
// Only the position of the convention, for menus that switch a panel and place it at different moments.
engine::Vec3 PanelPosition(bool shown);

}  // namespace ui
