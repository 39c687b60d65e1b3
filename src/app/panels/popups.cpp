#include "app/panels/popups.h"

#include <utility>

#include "app/panels/panel_parts.h"
#include "platform/engine/scene.h"
#include "platform/ui/panel.h"
#include "platform/ui/sprite.h"
#include "platform/ui/tappable.h"
#include "shell/cls_popup_mgr.h"

namespace panels {

namespace {

using engine::GameObject;

void ComposeOffline(GameObject& popups, ClsPopupMgr& manager) {
    auto& offline = FIELD_CHILD(manager._PanPopOffline, Place, popups);
    offline.AddBehaviour<ui::Panel>(600, 380);
    FIELD_CHILD(manager._lblOfflinem1, LabelAt, offline, {0, 90, 0}, 560, 28);
    FIELD_CHILD(manager._lblOfflinem2, LabelAt, offline, {0, 30, 0}, 560, 24);
    auto onClick = [&manager](GameObject& tapped) { manager.OnClick(tapped); };
    auto& twice = ButtonAt(offline, "BtnOfflineDouble", {-130, -100, 0}, 200, 90);
    twice.AddBehaviour<ui::Tappable>(onClick);
    Caption(twice, 36, 70).text = "x2";
    ButtonAt(offline, "BtnOfflineCancel", {130, -100, 0}, 200, 90).AddBehaviour<ui::Tappable>(onClick);
}

void ComposeWaveBanner(GameObject& popups, ClsPopupMgr& manager) {
    auto& banner = FIELD_CHILD(manager._PanStartWave, Place, popups, {0, 150, 0});
    banner.AddBehaviour<ui::Panel>(460, 110);
    FIELD_CHILD(manager._lblStartWavem1, LabelAt, banner, {0, 0, 0}, 440, 48);
}

}  // namespace

GameObject& ComposePopups(GameObject& parent) {
    auto popups = parent.GetScene().NewObject("_PanPopup");
    auto& manager = popups->AddBehaviour<ClsPopupMgr>();
    ComposeOffline(*popups, manager);
    ComposeWaveBanner(*popups, manager);
    return parent.AddChild(std::move(popups));
}

}  // namespace panels
