// The quit confirmation on the popup layer.
#pragma once

#include "platform/engine/game_object.h"
#include "shell/cls_quit.h"

namespace panels {

engine::GameObject& ComposeQuitPopup(engine::GameObject& layer, ClsQuit& manager);

}  // namespace panels
