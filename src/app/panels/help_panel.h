// The help panel: how to play, in six lines, over the whole screen above the menu bar.
#pragma once

#include <string>

#include "platform/engine/game_object.h"
#include "shell/cls_help.h"

namespace panels {

// Builds the panel under `ui` and the help manager that shows it in place of `battle`.
engine::GameObject& ComposeHelpPanel(engine::GameObject& ui, const std::string& name,
                                     engine::GameObject& battle);

}  // namespace panels
