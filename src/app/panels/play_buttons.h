// The auto-play and speed buttons of the play screen. They stand outside the play panel, which the
// title hides, because their check and the bookkeeping tick run from the scene's load; the panels and
// the title composed after them cover them until the game starts.
#pragma once

#include "platform/engine/game_object.h"

namespace panels {

void ComposePlayButtons(engine::GameObject& ui);

}  // namespace panels
