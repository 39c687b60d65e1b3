// The status panel: the purse and the waiting pool on the play screen, and the statistics view.
#pragma once

#include "platform/engine/game_object.h"

class ClsGInfo;

namespace panels {

// The purse and pool labels go on `play`; the statistics view, hidden, on the settings panel, with
// the button that shows it.
void ComposeStatusPanel(ClsGInfo& info, engine::GameObject& play, engine::GameObject& settings);

}  // namespace panels
