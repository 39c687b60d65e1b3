// The help panel: six lines on how to play, in the selected language, shown in place of the battle.
#pragma once

#include <array>

#include "platform/engine/game_object.h"
#include "platform/engine/manager.h"
#include "platform/ui/label.h"

class ClsHelp : public engine::Manager<ClsHelp> {
  public:
    // Shown: the texts are filled, help comes to the front and the battle panel moves away. Hidden:
    // help goes and the battle panel comes back.
    void SetPanHelp(bool f_);
    void SetTxt();

    // scene-set
    engine::GameObject* _PanHelp = nullptr;
    engine::GameObject* _PanBattle = nullptr;
    std::array<ui::Label*, 6> lbl1{};

  protected:
    void Awake() override;
};
