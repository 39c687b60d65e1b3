/*
 * Numbers triggers from 1 in order of construction and sets their kContacts hook.
 */
#include "platform/engine/trigger_body.h"

namespace engine {

namespace {
std::uint64_t nextTriggerId = 1;
}

TriggerBody::TriggerBody(float halfW, float halfH)
    : halfWidth(halfW), halfHeight(halfH), id_(nextTriggerId++) {
    hooks_ |= kContacts;
}

}  // namespace engine
