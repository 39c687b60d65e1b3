// A 2D trigger region: an axis-aligned box around its object, with the object's tag.
#pragma once

#include <cstdint>

#include "platform/engine/behaviour.h"

namespace engine {

class TriggerBody : public Behaviour {
  public:
    TriggerBody(float halfWidth, float halfHeight);

    // Half extents in the object's local units; the object's world scale applies.
    float halfWidth;
    float halfHeight;

    std::uint64_t Id() const { return id_; }

  private:
    std::uint64_t id_;
};

}  // namespace engine
