// What both kinds of arrow share: the heading carried in the object's name, and the straight flight.
#pragma once

#include <optional>
#include <string>

#include "platform/engine/game_object.h"

namespace arrow_heading {

// The degrees before the "$" of a name such as "45.0$12"; nothing when there is no "$", and an
// error when what stands before it is not a number.
std::optional<float> FromName(const std::string& name);

// One step of flight: `speed` world units a second along `degrees` counter-clockwise from +x.
void Fly(engine::GameObject& object, float degrees, float speed, float dt);

}  // namespace arrow_heading
