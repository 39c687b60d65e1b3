// The title screen's start-up: the purse and settings are read before the player taps start.
#pragma once

#include "platform/engine/behaviour.h"

class ClsTitle : public engine::Behaviour {
  public:
    void OnCreated() override;
};
