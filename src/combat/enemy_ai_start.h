// The title's demo target: at each demo arrow it shows a hit mark, flinches for 0.1 s and removes the arrow.
#pragma once

#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/prefab.h"
#include "platform/engine/vec.h"
#include "platform/ui/sprite.h"

class EnemyAIStart : public engine::Behaviour {
  public:
    void OnTriggerEnter(engine::GameObject& other) override;

    // scene-set
    ui::Sprite* SprBody = nullptr;
    engine::GameObject* HitPos = nullptr;     // where hit marks appear
    engine::GameObject* HitParent = nullptr;  // what hit marks hang under
    engine::Prefab hitMark;                   // carries the hit mark's shrinking

  private:
    void ShowDamage();
    engine::Routine Flinch(engine::Vec3 from);
};
