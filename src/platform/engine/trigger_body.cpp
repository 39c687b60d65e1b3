#include "platform/engine/trigger_body.h"

#include <cmath>

#include "platform/engine/game_object.h"

namespace engine {

namespace {
std::uint64_t nextTriggerId = 1;
}

TriggerBody::TriggerBody(float halfW, float halfH) : halfWidth(halfW), halfHeight(halfH), id_(nextTriggerId++) {}

bool TriggerBody::Overlaps(const TriggerBody& other) const {
    const Vec3 a = Object().Position();
    const Vec3 b = other.Object().Position();
    const Vec3 sa = Object().LossyScale();
    const Vec3 sb = other.Object().LossyScale();
    const float reachX = halfWidth * std::fabs(sa.x) + other.halfWidth * std::fabs(sb.x);
    const float reachY = halfHeight * std::fabs(sa.y) + other.halfHeight * std::fabs(sb.y);
    return std::fabs(a.x - b.x) <= reachX && std::fabs(a.y - b.y) <= reachY;
}

}  // namespace engine
