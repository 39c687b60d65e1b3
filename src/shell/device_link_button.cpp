/*
 * Turns a tap into one call on the DeviceLink instance, chosen by the name of the tapped object,
 * and tints the two sprites that open the popups when they are enabled. A name that matches
 * nothing, or a missing instance, makes the tap do nothing.
 */
#include "shell/device_link_button.h"

#include <string>

#include "platform/engine/game_object.h"
#include "platform/services/service_addresses.h"
#include "platform/ui/sprite.h"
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
            // A key object is named by the prefix plus exactly one character, which is what gets
            // typed: "BtnKeyA" has 6 + 1 characters and types 'A'.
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

// Without a games server there is no one to link to: the two buttons look so, and a tap says why.
void DeviceLinkButton::OnEnabled() {
    const std::string& action = Object().Name();
    if (action != "SprLinkDevice" && action != "SprEnterCode") return;
    constexpr ui::Color kCannotAct{0.55f, 0.55f, 0.6f, 1};
    // White is set as well as grey, so each enabling replaces an earlier tint.
    if (auto* art = Object().GetBehaviour<ui::Sprite>())
        art->tint = services::ServiceAddresses::GamesServiceUrl().empty() ? kCannotAct : ui::kWhite;
}
