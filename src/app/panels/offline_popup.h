// The offline earnings popup: what was earned while closed, with a double and a close button.
#pragma once

#include "platform/engine/game_object.h"
#include "shell/cls_popup_mgr.h"

namespace panels {

engine::GameObject& ComposeOfflinePopup(engine::GameObject& layer, ClsPopupMgr& manager);

}  // namespace panels
