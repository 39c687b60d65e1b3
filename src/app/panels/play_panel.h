// The battle screen: castle, lane, the board controller with its labels, and the object pools.
#pragma once

#include <string>

#include "platform/engine/game_object.h"

namespace panels {

engine::GameObject& ComposePlayPanel(engine::GameObject& parent, const std::string& name);

}  // namespace panels
