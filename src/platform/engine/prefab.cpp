/*
 * Builds an object tree from a template and passes its ownership to the parent.
 */
#include "platform/engine/prefab.h"

#include <stdexcept>

#include "platform/engine/scene.h"

namespace engine {

GameObject& Instantiate(const Prefab& prefab, Scene& scene, GameObject* parent,
                        const std::function<void(GameObject&)>& configure) {
    if (!prefab) throw std::logic_error("object template is not set");
    // Until AddChild takes over, this local owns the tree, so a throwing configure frees it.
    auto copy = prefab(scene);
    if (configure) configure(*copy);
    return (parent != nullptr ? *parent : scene.Root()).AddChild(std::move(copy));
}

}  // namespace engine
