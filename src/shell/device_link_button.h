// The handler of the link-device buttons and keys: the name of its object selects what a tap does.
#pragma once

#include "platform/engine/behaviour.h"

class DeviceLinkButton : public engine::Behaviour {
  public:
    void OnTap() override;
    void OnEnabled() override;
    bool HandlesTaps() const override { return true; }
};
