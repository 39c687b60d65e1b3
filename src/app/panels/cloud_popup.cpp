/*
 * Builds the popup's frame, labels and two buttons under the layer and stores each part in the
 * CloudSave passed in, so that object must exist first. The returned root is what ComposePopups
 * puts on the popup layer.
 */
#include "app/panels/cloud_popup.h"

#include "app/panels/panel_parts.h"
#include "app/widgets/lang_label.h"
#include "platform/ui/panel.h"
#include "shell/cls_leader_board.h"

namespace panels {

engine::GameObject& ComposeCloudPopup(engine::GameObject& layer, CloudSave& manager) {
    auto& popup = FIELD_CHILD(manager.PopUpCloud, Place, layer);
    popup.AddBehaviour<ui::Panel>(640, 540);
    FIELD_CHILD(manager.txtTitle, LabelAt, popup, {0, 205, 0}, 580, 36);
    // The confirmations' run of blanks breaks them into their two sentences at this width.
    FIELD_CHILD(manager.txtMsg, LabelAt, popup, {0, 35, 0}, 560, 28, 250);
    manager.BtnCloudOK = &ButtonAt(popup, "BtnCloudOK", {-140, -190, 0}, 220, 96, "Button");
    manager.BtnCloudOK->AddBehaviour<ClsLeaderBoard>();
    LangLabel::Choice(Caption(*manager.BtnCloudOK, 36), "확인", "OK");
    // Stored by hand because the object is "BtnCloudCancel" while the field is BtnCloudClose;
    // FIELD_CHILD would name the object after the field.
    manager.BtnCloudClose = &ButtonAt(popup, "BtnCloudCancel", {140, -190, 0}, 220, 96, "Button");
    manager.BtnCloudClose->AddBehaviour<ClsLeaderBoard>();
    LangLabel::Choice(Caption(*manager.BtnCloudClose, 36), "닫기", "Close");
    return popup;
}

}  // namespace panels
