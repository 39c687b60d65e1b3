// One button of the map popups: its sprite's name picks what it does.
#pragma once

#include <array>

#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"

class ClickBattle : public engine::Behaviour {
  public:
    void OnTap() override;
    bool HandlesTaps() const override { return true; }

    std::array<engine::GameObject*, 4> ObjPops{};  // scene-set: ObjPop01 .. ObjPop04
};
