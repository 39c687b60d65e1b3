/*
 * Builds the quit confirmation under the layer and stores its root and message label in the
 * ClsQuit. The message gets no text here, while the captions get theirs in both languages.
 */
#include "app/panels/quit_popup.h"

#include "app/panels/panel_parts.h"
#include "app/widgets/lang_label.h"
#include "platform/ui/panel.h"
#include "shell/cls_click_mgr.h"

namespace panels {

engine::GameObject& ComposeQuitPopup(engine::GameObject& layer, ClsQuit& manager) {
    auto& popup = FIELD_CHILD(manager._PanQuit, Place, layer);
    popup.AddBehaviour<ui::Panel>(600, 360);
    FIELD_CHILD(manager.lblmsg, LabelAt, popup, {0, 70, 0}, 540, 34);
    // At 130 either side of the centre, two buttons 220 wide leave a gap of 40.
    auto& ok = ButtonAt(popup, "BtnQuitOK", {-130, -90, 0}, 220, 96, "Button");
    ok.AddBehaviour<ClsClickMgr>();
    LangLabel::Choice(Caption(ok, 34), "종료", "Quit");
    auto& cancel = ButtonAt(popup, "BtnQuitCancel", {130, -90, 0}, 220, 96, "Button");
    cancel.AddBehaviour<ClsClickMgr>();
    LangLabel::Choice(Caption(cancel, 34), "취소", "Cancel");
    return popup;
}

}  // namespace panels
