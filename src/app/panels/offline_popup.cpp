/*
 * Builds the offline earnings popup and stores it and its two message labels in the manager's
 * fields, with no words set on those labels yet.
 */
#include "app/panels/offline_popup.h"

#include "app/effects/answers.h"
#include "app/panels/panel_parts.h"
#include "platform/ui/panel.h"
#include "shell/cls_click_mgr.h"

namespace panels {

engine::GameObject& ComposeOfflinePopup(engine::GameObject& layer, ClsPopupMgr& manager) {
    auto& offline = FIELD_CHILD(manager._PanPopOffline, Place, layer);
    offline.AddBehaviour<ui::Panel>(600, 380);
    FIELD_CHILD(manager._lblOfflinem1, LabelAt, offline, {0, 90, 0}, 560, 28);
    FIELD_CHILD(manager._lblOfflinem2, LabelAt, offline, {0, 30, 0}, 560, 24);
    // No image is passed for either button, so its name is also its art's name.
    auto& twice = ButtonAt(offline, "BtnOfflineDouble", {-130, -100, 0}, 200, 90);
    twice.AddBehaviour<ClsClickMgr>();
    twice.AddBehaviour<effects::ClaimAnswer>();
    // The caption starts right of a 70 pixel mark in the art.
    Caption(twice, 36, 70).text = "x2";
    auto& once = ButtonAt(offline, "BtnOfflineCancel", {130, -100, 0}, 200, 90);
    once.AddBehaviour<ClsClickMgr>();
    once.AddBehaviour<effects::ClaimAnswer>();
    return offline;
}

}  // namespace panels
