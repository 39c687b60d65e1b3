// The quest panel: one row per quest, its reward claimed by its button once the target is met.
#pragma once

#include <string>

#include "platform/engine/game_object.h"

namespace panels {

engine::GameObject& ComposeQuestPanel(engine::GameObject& parent, const std::string& name);

}  // namespace panels
