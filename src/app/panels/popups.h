// The popups of the popup manager: offline earnings and the wave banner.
#pragma once

#include "platform/engine/game_object.h"

namespace panels {

// The popup layer `_PanPopup` under `parent`.
engine::GameObject& ComposePopups(engine::GameObject& parent);

}  // namespace panels
