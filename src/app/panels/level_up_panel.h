// The level-up panel: one row per unit rank, each level bought with money.
#pragma once

#include <string>

#include "platform/engine/game_object.h"

namespace panels {

engine::GameObject& ComposeLevelUpPanel(engine::GameObject& parent, const std::string& name);

}  // namespace panels
