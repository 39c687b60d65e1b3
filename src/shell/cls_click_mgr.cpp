/*
 * Routes a tap on a popup button to the manager that owns the popup, by comparing the tapped
 * object's name with fixed names. A name that matches none does nothing, so renaming a button in
 * the scene silently disconnects it here.
 */
#include "shell/cls_click_mgr.h"

#include "platform/app/application.h"
#include "platform/engine/game_object.h"
#include "shell/cls_popup_mgr.h"
#include "shell/cls_popupmsg.h"
#include "shell/cls_quit.h"
#include "state/guard.h"

void ClsClickMgr::OnTap() {
    GuardText("ClsClickMgr::OnClick Error =", [&] {
        const std::string& name = Object().Name();
        if (name == "BtnOfflineDouble") ClsPopupMgr::instance->PopupOfflineDouble();
        if (name == "BtnOfflineCancel") ClsPopupMgr::instance->PopupOfflineCancel();
        if (name == "BtnMsgOK") ClsPopupmsg::instance->MsgPopupHide();
        if (name == "SprMenuQuit") ClsQuit::instance->SetPanQuit(true);
        if (name == "BtnQuitOK") {
            app::Application::Quit();
            ClsQuit::instance->SetPanQuit(false);
        }
        if (name == "BtnQuitCancel") ClsQuit::instance->SetPanQuit(false);
    });
}
