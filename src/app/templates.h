// The object templates of the play field (tile, unit, enemy, arrow, damage number, hit mark) and the
// title's demo arrow.
#pragma once

#include <memory>

#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"

namespace templates {

std::unique_ptr<engine::GameObject> Tile(engine::Scene& scene);
std::unique_ptr<engine::GameObject> Unit(engine::Scene& scene);
std::unique_ptr<engine::GameObject> Enemy(engine::Scene& scene);
std::unique_ptr<engine::GameObject> ArrowItem(engine::Scene& scene);
std::unique_ptr<engine::GameObject> DamageNumber(engine::Scene& scene);
std::unique_ptr<engine::GameObject> HitMark(engine::Scene& scene);
// The title's demo arrow, made for each shot and never pooled.
std::unique_ptr<engine::GameObject> DemoArrow(engine::Scene& scene);

}  // namespace templates
