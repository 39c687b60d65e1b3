// Whether a button could act now, as its look shows the player and the dump tells a test.
#pragma once

#include "platform/engine/behaviour.h"

class UsableLook : public engine::Behaviour {
  public:
    virtual bool Usable() const = 0;
};
