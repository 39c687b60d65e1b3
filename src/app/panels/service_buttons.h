// The settings panel's games-service buttons: the leaderboard, cloud save and cloud load, and on the
// row above them, linking another device.
#pragma once

#include "platform/engine/game_object.h"

namespace panels {

void ComposeServiceButtons(engine::GameObject& settings);

}  // namespace panels
