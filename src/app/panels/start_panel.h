// The title's start panel with its start button and prompt. It is returned unattached, so the caller can
// give the start button the panels it switches before the panel joins the scene (on top of everything
// else).
#pragma once

#include <memory>

#include "board/cls_start.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"

namespace panels {

struct StartPanel {
    std::unique_ptr<engine::GameObject> object;
    ClsStart& start;
    engine::GameObject& txtStartClick;
};

StartPanel ComposeStartPanel(engine::Scene& scene);

}  // namespace panels
