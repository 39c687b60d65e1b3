/*
 * Reads a flight angle from the part of an object's name before the dollar sign, and moves an
 * object along such an angle.
 */
#include "combat/arrow_heading.h"

#include <charconv>
#include <cmath>
#include <stdexcept>
#include "platform/compat/float_chars.h"

namespace arrow_heading {

std::optional<float> FromName(const std::string& name) {
    const auto dollar = name.find('$');
    if (dollar == std::string::npos) return std::nullopt;
    float heading = 0;
    const auto result = compat::FromChars(name.data(), name.data() + dollar, heading);
    // Both checks are needed: "12a$" yields 12 without an error but stops at the letter. A name
    // that starts with the dollar sign throws as well.
    if (result.ec != std::errc() || result.ptr != name.data() + dollar)
        throw std::invalid_argument("heading \"" + name.substr(0, dollar) + "\" is not a number");
    return heading;
}

void Fly(engine::GameObject& object, float degrees, float speed, float dt) {
    // Cosine and sine take radians. At 90 degrees, speed 5 and a step of 0.02, the object moves
    // about 0.1 along y and almost nothing along x.
    const float a = degrees * 3.1415927f / 180.0f;
    object.Translate(std::cos(a) * speed * dt, std::sin(a) * speed * dt);
}

}  // namespace arrow_heading
