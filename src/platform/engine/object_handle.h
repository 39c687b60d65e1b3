// A reference to a scene object that turns null once the object is destroyed, so it can be held
// across a routine's wait.
#pragma once

#include <memory>

namespace engine {

class GameObject;

class ObjectHandle {
  public:
    ObjectHandle() = default;
    explicit ObjectHandle(GameObject* object);

    // Null once the object is marked for destruction or gone.
    GameObject* Get() const;
    explicit operator bool() const { return Get() != nullptr; }

  private:
    std::weak_ptr<GameObject* const> ref_;
};

}  // namespace engine
