// The reinforcement panel: one row per reinforcement kind, bought with money.
#pragma once

#include <string>

#include "platform/engine/game_object.h"

namespace panels {

engine::GameObject& ComposeReinforcePanel(engine::GameObject& parent, const std::string& name);

}  // namespace panels
