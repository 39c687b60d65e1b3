#include "shell/device_link_button.h"

#include <string>

#include "platform/engine/game_object.h"
#include "shell/device_link.h"
#include "state/guard.h"

void DeviceLinkButton::OnTap() {
    Guard("DeviceLinkButton", "OnClick", [&] {
        DeviceLink* link = DeviceLink::instance;
        if (link == nullptr) return;
        const std::string& action = Object().Name();
        static const std::string kKey = "BtnKey";
        if (action == "SprLinkDevice") {
            link->ShowCodePopup();
        } else if (action == "SprEnterCode") {
            link->ShowEntryPopup();
        } else if (action == "BtnLinkCodeClose") {
            link->HideCodePopup();
        } else if (action == "BtnKeyErase") {
            link->Erase();
        } else if (action.size() == kKey.size() + 1 && action.starts_with(kKey)) {
            link->Type(action.back());
        } else if (action == "BtnLinkOK") {
            link->Confirm();
        } else if (action == "BtnLinkCancel") {
            link->HideEntryPopup();
        }
    });
}
