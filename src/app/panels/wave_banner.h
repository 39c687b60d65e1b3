// The wave banner ("Start 12", "Wave 12Fail"): shown a moment above the board, blocking nothing.
#pragma once

#include "platform/engine/game_object.h"
#include "shell/cls_popup_mgr.h"

namespace panels {

engine::GameObject& ComposeWaveBanner(engine::GameObject& layer, ClsPopupMgr& manager);

}  // namespace panels
