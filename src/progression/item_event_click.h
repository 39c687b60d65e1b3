// Taps on the pictures of the item panel are only traced.
#pragma once

#include "platform/engine/behaviour.h"
#include "platform/ui/sprite.h"

class ItemEventClick : public engine::Behaviour {
  public:
    void OnCreated() override;
    void OnTap() override;
    bool HandlesTaps() const override { return true; }

    ui::Sprite* _spr = nullptr;
};
