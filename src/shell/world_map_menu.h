// One tab of the world map: its sprite's name picks which of the five maps is shown.
#pragma once

#include <array>

#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"

class WorldMapMenu : public engine::Behaviour {
  public:
    void OnTap() override;
    bool HandlesTaps() const override { return true; }

    std::array<engine::GameObject*, 5> Maps{};  // scene-set: Map01 .. Map05

  private:
    bool busy_ = false;  // a tap being handled ignores further ones
};
