// The title's own parts: the logo panel, the update popup, and the title manager that runs them over the
// panels it is given.
#pragma once

#include "platform/engine/game_object.h"

namespace panels {

struct TitlePanels {
    engine::GameObject* PanStart;
    engine::GameObject* _PanPlay;
    engine::GameObject* _PanPopup;
    engine::GameObject* txtStartClick;
};

// `ui` is the screen's root; the logo joins it last, over everything.
void ComposeTitle(engine::GameObject& ui, const TitlePanels& panels);

}  // namespace panels
