// The cloud popup: confirmation, progress and result of a cloud save or load.
#pragma once

#include "platform/engine/game_object.h"
#include "shell/cloud_save.h"

namespace panels {

engine::GameObject& ComposeCloudPopup(engine::GameObject& layer, CloudSave& manager);

}  // namespace panels
