// The message popup: a title, a message and an OK button, over everything else.
#pragma once

#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/manager.h"
#include "platform/ui/label.h"

class ClsPopupmsg : public engine::Manager<ClsPopupmsg> {
  public:
    void MsgPopupShow(const std::string& strTitle, const std::string& strMsg);
    void MsgPopupHide();

    // scene-set
    engine::GameObject* PopUpMsg = nullptr;
    ui::Label* txtTitle = nullptr;
    ui::Label* txtMsg = nullptr;

  protected:
    void Awake() override;
};
