// One popup button: the tapped sprite's name picks what it does (offline earnings, message, quit).
#pragma once

#include "platform/engine/behaviour.h"

class ClsClickMgr : public engine::Behaviour {
  public:
    void OnTap() override;
    bool HandlesTaps() const override { return true; }
};
