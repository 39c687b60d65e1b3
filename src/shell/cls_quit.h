// The quit confirmation popup.
#pragma once

#include "platform/engine/game_object.h"
#include "platform/engine/manager.h"
#include "platform/ui/label.h"

class ClsQuit : public engine::Manager<ClsQuit> {
  public:
    // Shown with its question in the selected language, or put away.
    void SetPanQuit(bool f_);

    // scene-set
    engine::GameObject* _PanQuit = nullptr;
    ui::Label* lblmsg = nullptr;

  protected:
    void Awake() override;
};
