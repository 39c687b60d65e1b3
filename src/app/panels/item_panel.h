// The item panel: one row per item, bought with red diamonds or fragments.
#pragma once

#include <string>

#include "platform/engine/game_object.h"

namespace panels {

engine::GameObject& ComposeItemPanel(engine::GameObject& parent, const std::string& name);

}  // namespace panels
