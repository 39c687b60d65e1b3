// The notice that saves fail: a banner under the board, over everything, put away by a tap.
#pragma once

#include "platform/engine/game_object.h"

namespace panels {

engine::GameObject& ComposeSaveTroubleNotice(engine::GameObject& ui);

}  // namespace panels
