// The home panel under the board: the five unit-creation buttons.
#pragma once

#include <string>

#include "platform/engine/game_object.h"

namespace panels {

engine::GameObject& ComposeCreationPanel(engine::GameObject& parent, const std::string& name);

}  // namespace panels
