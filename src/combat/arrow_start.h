// The title's demo arrow: straight along the heading in its name for 20 physics steps, then gone.
#pragma once

#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"

class ArrowStart : public engine::Behaviour {
  public:
    void OnEnabled() override;
    void FixedUpdate() override;

    engine::GameObject* Arrow_ = nullptr;  // the image, drawn pointing up
    static constexpr float moveSpeed = 5.0f;
    float angle = 0;  // degrees counter-clockwise from +x
    int icnt = 0;     // physics steps flown
};
