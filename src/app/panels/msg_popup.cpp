#include "app/panels/msg_popup.h"

#include "app/panels/panel_parts.h"
#include "app/widgets/lang_label.h"
#include "platform/ui/panel.h"
#include "shell/cls_click_mgr.h"

namespace panels {

engine::GameObject& ComposeMsgPopup(engine::GameObject& layer, ClsPopupmsg& manager) {
    auto& popup = FIELD_CHILD(manager.PopUpMsg, Place, layer);
    popup.AddBehaviour<ui::Panel>(620, 460);
    FIELD_CHILD(manager.txtTitle, LabelAt, popup, {0, 165, 0}, 560, 36);
    // Room for four lines of the message; longer ones wrap further and stay centred.
    FIELD_CHILD(manager.txtMsg, LabelAt, popup, {0, 30, 0}, 540, 28, 180);
    auto& ok = ButtonAt(popup, "BtnMsgOK", {0, -150, 0}, 220, 96, "Button");
    ok.AddBehaviour<ClsClickMgr>();
    LangLabel::Choice(Caption(ok, 36), "확인", "OK");
    return popup;
}

}  // namespace panels
