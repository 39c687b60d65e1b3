// The message popup: a title, a message of a few lines and an OK button.
#pragma once

#include "platform/engine/game_object.h"
#include "shell/cls_popupmsg.h"

namespace panels {

engine::GameObject& ComposeMsgPopup(engine::GameObject& layer, ClsPopupmsg& manager);

}  // namespace panels
