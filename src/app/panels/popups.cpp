#include "app/panels/popups.h"

#include <utility>

#include "app/panels/cloud_popup.h"
#include "app/panels/leaderboard_panel.h"
#include "app/panels/link_popups.h"
#include "app/panels/msg_popup.h"
#include "app/panels/offline_popup.h"
#include "app/panels/quit_popup.h"
#include "app/panels/wave_banner.h"
#include "platform/engine/scene.h"
#include "platform/ui/popup_layer.h"
#include "shell/cloud_save.h"
#include "shell/cls_popup_mgr.h"
#include "shell/cls_popupmsg.h"
#include "shell/cls_quit.h"
#include "shell/device_link.h"
#include "shell/leaderboard_screen.h"

namespace panels {

engine::GameObject& ComposePopups(engine::GameObject& parent) {
    // Built apart, so the managers hide their popups once every popup has its parts. Popups draw in the
    // order they are made: the banner first, so a modal popup shown with it covers it.
    auto popups = parent.GetScene().NewObject("_PanPopup");
    auto& layer = popups->AddBehaviour<ui::PopupLayer>();
    auto& manager = popups->AddBehaviour<ClsPopupMgr>();
    layer.Add(ComposeWaveBanner(*popups, manager), ui::PopupLayer::Kind::NotModal);
    layer.Add(ComposeOfflinePopup(*popups, manager), ui::PopupLayer::Kind::Modal);
    // The games service's popups lie below the message popup, which tells when the player is not signed in.
    auto& screen = popups->AddBehaviour<LeaderboardScreen>();
    layer.Add(ComposeLeaderboardPanel(*popups, screen), ui::PopupLayer::Kind::Modal);
    auto& cloud = popups->AddBehaviour<CloudSave>();
    layer.Add(ComposeCloudPopup(*popups, cloud), ui::PopupLayer::Kind::Modal);
    auto& link = popups->AddBehaviour<DeviceLink>();
    layer.Add(ComposeLinkCodePopup(*popups, link), ui::PopupLayer::Kind::Modal);
    layer.Add(ComposeEnterCodePopup(*popups, link), ui::PopupLayer::Kind::Modal);
    auto& message = popups->AddBehaviour<ClsPopupmsg>();
    layer.Add(ComposeMsgPopup(*popups, message), ui::PopupLayer::Kind::Modal);
    auto& quit = popups->AddBehaviour<ClsQuit>();
    layer.Add(ComposeQuitPopup(*popups, quit), ui::PopupLayer::Kind::Modal);
    return parent.AddChild(std::move(popups));
}

}  // namespace panels
