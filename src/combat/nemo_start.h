// The title's demo unit: it shoots a demo arrow at the demo target every 2.5 s while it is shown.
#pragma once

#include <array>
#include <vector>

#include "platform/engine/animator.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/prefab.h"
#include "platform/ui/color.h"
#include "platform/ui/sprite.h"

class NemoStart : public engine::Behaviour {
  public:
    void OnEnabled() override;
    engine::Routine Shoot();

    // scene-set
    engine::Prefab arrow;                       // the demo arrow, carrying ArrowStart
    engine::GameObject* ArrowPos = nullptr;     // where arrows start
    engine::GameObject* EnemyUnit00 = nullptr;  // the demo target
    std::vector<ui::Sprite*> SprBody_;
    std::array<ui::Color, 5> SprColor_{};
    engine::Animator* animator = nullptr;

    float AttackDelaySpeed = 0.5f;  // wind-up before each arrow, seconds
    int NKind = 1;                  // animation kind; 3 once shown
};
