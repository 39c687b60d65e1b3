// The refresh of a panel row's button while the panel is open: once every G_SpeedDelay seconds of
// game time, which is one real second at either game speed.
#pragma once

#include <functional>

#include "platform/engine/behaviour.h"
#include "platform/engine/routine.h"

class ButtonCheck {
  public:
    // Runs `refresh` now and then at every check, as a routine of `row`; a second start replaces the first.
    void Start(engine::Behaviour& row, std::function<void()> refresh);

  private:
    static engine::Routine IECheckBtn(std::function<void()> refresh);
    engine::RoutineHandle running_;
};
