/*
 * Watches the object's self_ cell, which expires with the object; the Destroyed() check turns the
 * handle null earlier, at marking.
 */
#include "platform/engine/object_handle.h"

#include "platform/engine/game_object.h"

namespace engine {

ObjectHandle::ObjectHandle(GameObject* object) {
    if (object != nullptr) ref_ = object->self_;
}

GameObject* ObjectHandle::Get() const {
    const auto object = ref_.lock();
    if (!object || (*object)->Destroyed()) return nullptr;
    return *object;
}

}  // namespace engine
