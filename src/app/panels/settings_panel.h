// The settings panel: music, sound effects and the language, each a toggle with its change handler; the
// four language toggles form one group.
#pragma once

#include <string>

#include "platform/engine/game_object.h"

namespace panels {

engine::GameObject& ComposeSettingsPanel(engine::GameObject& parent, const std::string& name);

}  // namespace panels
