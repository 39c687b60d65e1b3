// The update popup's text, after the kind of update the version check found.
#pragma once

#include "platform/engine/game_object.h"
#include "platform/engine/manager.h"
#include "platform/ui/label.h"

class GoogleVersion : public engine::Manager<GoogleVersion> {
  public:
    // Fills VersionDesc for VerKind 1 or 2 and shows the popup; any other kind shows nothing.
    void VersionUPShow();

    // scene-set: the same popup and label as the title's
    engine::GameObject* PanVersion = nullptr;
    ui::Label* VersionDesc = nullptr;
};
