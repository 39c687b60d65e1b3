// The status panel's duties that the running game needs now: saving when the game quits.
#pragma once

#include "platform/engine/manager.h"

class ClsGInfo : public engine::Manager<ClsGInfo> {
  public:
    // Writes the purse, the waiting pool and the slot timers, in that order.
    void OnApplicationQuit() override;
};
