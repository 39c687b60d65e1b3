/*
 * Translates key names into the actions that taps would cause, and builds the window's caption.
 * PressDesktopKey offers a key to one handler after another: Escape goes to the popups, then an
 * open code entry may take the key, and what remains can press a creation button. The screens are
 * reached through their static instances, which may be null, so each is tested before its members
 * are read.
 */
#include "app/desktop_keys.h"

#include "platform/engine/scene.h"
#include "platform/ui/popup_layer.h"
#include "shell/cloud_save.h"
#include "shell/cls_logo.h"
#include "shell/cls_popup_mgr.h"
#include "shell/cls_popupmsg.h"
#include "shell/cls_quit.h"
#include "shell/device_link.h"
#include "shell/leaderboard_screen.h"
#include "state/cls_data.h"

namespace {

// A popup that was never set counts as hidden. This does not cover a null owner: callers have to
// test the instance first, or reading its member would fail.
bool Shown(const engine::GameObject* popup) {
    return popup != nullptr && popup->ActiveInHierarchy();
}

// Closes the frontmost open popup; false when none is open.
bool CloseFrontPopup(engine::Scene& scene) {
    // The order of these tests decides which popup counts as front, and the first match returns,
    // so one Escape closes one popup. With a message open over the code entry, the first press
    // hides the message and the second the entry.
    if (ClsLogo::instance != nullptr && Shown(ClsLogo::instance->PanVersion)) {
        ClsLogo::instance->PopUpCloseClick();
        return true;
    }
    if (ClsQuit::instance != nullptr && Shown(ClsQuit::instance->_PanQuit)) {
        ClsQuit::instance->SetPanQuit(false);
        return true;
    }
    if (ClsPopupmsg::instance != nullptr && Shown(ClsPopupmsg::instance->PopUpMsg)) {
        ClsPopupmsg::instance->MsgPopupHide();
        return true;
    }
    if (ClsPopupMgr::instance != nullptr && Shown(ClsPopupMgr::instance->_PanPopOffline)) {
        ClsPopupMgr::instance->PopupOfflineCancel();
        return true;
    }
    if (DeviceLink::instance != nullptr && Shown(DeviceLink::instance->PopUpEnterCode)) {
        DeviceLink::instance->HideEntryPopup();
        return true;
    }
    if (DeviceLink::instance != nullptr && Shown(DeviceLink::instance->PopUpLinkCode)) {
        DeviceLink::instance->HideCodePopup();
        return true;
    }
    // A running cloud operation hides the close button: its popup stays until the result.
    if (CloudSave::instance != nullptr && Shown(CloudSave::instance->PopUpCloud)) {
        if (Shown(CloudSave::instance->BtnCloudClose)) scene.Tap(*CloudSave::instance->BtnCloudClose);
        // True even when nothing was closed, or Escape would go on to open the quit question over
        // a running operation.
        return true;
    }
    if (LeaderboardScreen::instance != nullptr && Shown(LeaderboardScreen::instance->PanLeaderBoard)) {
        LeaderboardScreen::instance->Close();
        return true;
    }
    return false;
}

bool PopupCovers(engine::Scene& scene) {
    // The version panel is tested by itself, ahead of the popup layer's own answer.
    if (ClsLogo::instance != nullptr && Shown(ClsLogo::instance->PanVersion)) return true;
    auto* layer = scene.FindFirstActive<ui::PopupLayer>();
    return layer != nullptr && layer->Blocking();
}

// The code entry takes letters, Backspace and Return while it is in front.
bool TypeIntoCodeEntry(const std::string& key) {
    DeviceLink* link = DeviceLink::instance;
    if (link == nullptr || !Shown(link->PopUpEnterCode)) return false;
    // A message in front keeps keys from reaching the entry behind it.
    if (ClsPopupmsg::instance != nullptr && Shown(ClsPopupmsg::instance->PopUpMsg)) return false;
    if (key == "Backspace")
        link->Erase();
    else if (key == "Return")
        link->Confirm();
    else if (key.size() == 1 && key[0] >= 'A' && key[0] <= 'Z')
        link->Type(key[0]);
    else
        return false;
    return true;
}

}  // namespace

void PressDesktopKey(engine::Scene& scene, const std::string& key) {
    if (key == "Escape") {
        // The quit question is itself one of the popups closed above, so a second Escape takes it
        // away again.
        if (!CloseFrontPopup(scene) && ClsQuit::instance != nullptr) ClsQuit::instance->SetPanQuit(true);
        return;
    }
    if (TypeIntoCodeEntry(key)) return;
    // Ordered by key: "3" gives index '3' - '1' = 2, the button ending in F.
    static const char* const kButtons[] = {"SprBtnCreateNemo", "SprBtnCreateNemoD", "SprBtnCreateNemoF",
                                           "SprBtnCreateNemoM", "SprBtnCreateNemoReLoad"};
    // The limits on the key keep the index below within 0 to 4.
    if (key.size() != 1 || key[0] < '1' || key[0] > '5' || PopupCovers(scene)) return;
    const engine::GameObject* home = scene.Find("_PanBaseCreateNemo");
    // The panel is in front only while it stands at x 0; moved aside, it leaves the number keys
    // without effect.
    if (home == nullptr || home->Position().x != 0) return;
    if (engine::GameObject* button = scene.Find(std::string("_PanBaseCreateNemo/") + kButtons[key[0] - '1']))
        scene.Tap(*button);
}

std::string WindowCaption() {
    if (!ClsData::G_GameStartFlag) return "Zibbet Defense";
    const bool korean = ClsData::PlaySetting.LangSelect == 1;
    // Floor 12 reads "Wave 12" in English, while Korean puts its word after the number.
    return "Zibbet Defense - " + std::string(korean ? "" : "Wave ") +
           std::to_string(ClsData::PlayBattleInfo.G_CurrFloor) + (korean ? "층" : "");
}
