// The popup layer, above every other panel, with each popup of the game on it.
#pragma once

#include "platform/engine/game_object.h"

namespace panels {

// The popup layer `_PanPopup` under `parent`.
engine::GameObject& ComposePopups(engine::GameObject& parent);

}  // namespace panels
