/*
 * Hides the quit panel when the object awakes and later shows or hides it on request, picking the
 * question's language anew at each showing.
 */
#include "shell/cls_quit.h"

#include "platform/ui/show_panel.h"
#include "state/cls_data.h"
#include "state/guard.h"

void ClsQuit::Awake() {
    if (_PanQuit != nullptr) ui::ShowPanel(*_PanQuit, false);
}

void ClsQuit::SetPanQuit(bool f_) {
    Guard("ClsQuit", "SetPanQuit", [&] {
        if (f_)
            lblmsg->text = ClsData::PlaySetting.LangSelect == 1 ? "게임을 종료 하겠습니까?"
                                                                : "Would you like to end the game?";
        ui::ShowPanel(*_PanQuit, f_);
    });
}
