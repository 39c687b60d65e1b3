// The popups of the popup manager: offline earnings and the wave banner.
#pragma once

#include "platform/engine/game_object.h"

namespace panels {

void ComposePopups(engine::GameObject& parent);

}  // namespace panels
