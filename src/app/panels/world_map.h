// The world map: five map pages behind five tabs, and four small popups. Nothing in the game shows it,
// so it is made hidden.
#pragma once

#include "platform/engine/game_object.h"

namespace panels {

engine::GameObject& ComposeWorldMap(engine::GameObject& ui);

}  // namespace panels
