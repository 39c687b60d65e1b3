// The link-device popups: the code to type on another device, and the code entry with its keypad.
#pragma once

#include "platform/engine/game_object.h"
#include "shell/device_link.h"

namespace panels {

engine::GameObject& ComposeLinkCodePopup(engine::GameObject& layer, DeviceLink& manager);
engine::GameObject& ComposeEnterCodePopup(engine::GameObject& layer, DeviceLink& manager);

}  // namespace panels
