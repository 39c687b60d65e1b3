// A flying arrow: straight along the heading in its name, for 20 physics steps.
#pragma once

#include "platform/engine/behaviour.h"

class Arrow : public engine::Behaviour {
  public:
    void OnEnabled() override;
    void FixedUpdate() override;

    engine::GameObject* Arrow_ = nullptr;  // the image, drawn pointing up
    static constexpr float moveSpeed = 5.0f;
    float angle = 0;  // degrees counter-clockwise from +x
    bool sflag = false;
    int icnt = 0;

  private:
    void BackToPool();
};
