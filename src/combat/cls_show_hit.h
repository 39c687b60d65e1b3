// A hit mark: shrinks to 0.2 over 0.2 s after it is first shown, then is destroyed.
#pragma once

#include "platform/engine/behaviour.h"
#include "platform/engine/vec.h"

class ClsShowHit : public engine::Behaviour {
  public:
    void Start() override;
    void Update() override;

  private:
    double startTime_ = 0;
    engine::Vec3 startScale_;
};
