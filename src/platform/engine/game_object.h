// A scene object: name, tag, place in the hierarchy, transform and attached behaviours.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/vec.h"

namespace engine {

class Scene;

class GameObject {
  public:
    GameObject(Scene& scene, std::string name);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    Scene& GetScene() const { return *scene_; }
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }

    // hierarchy
    GameObject* Parent() const { return parent_; }
    const std::vector<std::unique_ptr<GameObject>>& Children() const { return children_; }
    GameObject& AddChild(std::unique_ptr<GameObject> child);
    GameObject& CreateChild(std::string name);
    std::unique_ptr<GameObject> DetachChild(GameObject& child);
    void SetParent(GameObject& parent);
    // First active descendant matching a name or an "A/B" path.
    GameObject* FindChild(std::string_view path) const;
    bool InScene() const { return attached_; }

    // activation
    bool ActiveSelf() const { return active_; }
    // Kept up to date by activation, attachment and reparenting, so asking costs nothing.
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // transform: local values, and world values derived through the parents
    Vec3 localPosition;
    Vec3 localScale{1, 1, 1};
    float localRotation = 0;  // degrees about z, counter-clockwise
    Vec3 Position() const;
    void SetPosition(Vec3 world);
    float Rotation() const;
    void SetRotation(float worldDegrees);
    Vec3 LossyScale() const;
    // The world position, scale and rotation at once, in one walk up the parents; or from the
    // parent's placement, for many children of one parent.
    struct Placement {
        Vec3 position;
        Vec3 scale;
        float rotation;
    };
    Placement WorldPlacement() const;
    Placement PlacementUnder(const Placement& parent) const;
    // Moves along the object's own axes by world units (rotation applies, scale does not).
    void Translate(float dx, float dy);

    // behaviours
    template <class T, class... Args>
    T& AddBehaviour(Args&&... args) {
        auto behaviour = std::make_unique<T>(std::forward<Args>(args)...);
        behaviour->hooks_ |= Behaviour::HooksOf<T>();
        T& added = *behaviour;
        Attach(std::move(behaviour));
        return added;
    }
    template <class T>
    T* GetBehaviour() const {
        for (const auto& behaviour : behaviours_)
            if (auto* found = dynamic_cast<T*>(behaviour.get())) return found;
        return nullptr;
    }
    template <class T>
    T* GetBehaviourInChildren() const {
        if (auto* own = GetBehaviour<T>()) return own;
        for (const auto& child : children_)
            if (auto* found = child->GetBehaviourInChildren<T>()) return found;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Behaviour>>& Behaviours() const { return behaviours_; }

    // Marks the object and its subtree for removal at the end of the frame: their routines and
    // delayed calls stop at once, and they get no further hooks but the disabled one.
    // Destroying an object that is already destroyed (or below one that is) does nothing.
    void Destroy();
    bool Destroyed() const { return destroyedInHierarchy_; }

  private:
    friend class Scene;
    friend class ObjectHandle;
    void Attach(std::unique_ptr<Behaviour> behaviour);
    void OnEnteredScene();
    void PropagateEnabled();
    void PropagateDisabled();
    void StopRoutinesOfSubtree();
    // Derives both hierarchy flags of this subtree from the parent's.
    void RefreshHierarchy();
    void Enable(Behaviour& b);
    // Enables and runs the first-shown hook (the first time) and the enabled hook.
    void EnableWithHooks(Behaviour& b);
    void Disable(Behaviour& b);

    Scene* scene_;
    std::string name_;
    std::string tag_;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Behaviour>> behaviours_;
    bool active_ = true;
    bool attached_ = false;
    bool destroyed_ = false;             // marked for removal; never cleared
    bool activeInHierarchy_ = false;     // attached, and active with every ancestor
    bool destroyedInHierarchy_ = false;  // this object or an ancestor is marked
    std::shared_ptr<GameObject* const> self_ = std::make_shared<GameObject* const>(this);
};

}  // namespace engine
