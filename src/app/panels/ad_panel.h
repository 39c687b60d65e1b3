// The reward panel: one row per timed slot, each claimed by its button when its wait has run out.
#pragma once

#include <string>

#include "platform/engine/game_object.h"

namespace panels {

engine::GameObject& ComposeAdPanel(engine::GameObject& parent, const std::string& name);

}  // namespace panels
