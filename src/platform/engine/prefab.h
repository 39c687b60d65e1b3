// An object template: a factory that builds a fresh object tree, detached until it is added.
#pragma once

#include <functional>
#include <memory>

#include "platform/engine/game_object.h"

namespace engine {

using Prefab = std::function<std::unique_ptr<GameObject>(Scene& scene)>;

// A copy of the template as a child of `parent` (the scene's root when none is given).
// `configure` runs on the copy before it enters the scene, so its hooks see the final name.
GameObject& Instantiate(const Prefab& prefab, Scene& scene, GameObject* parent = nullptr,
                        const std::function<void(GameObject&)>& configure = {});

}  // namespace engine
