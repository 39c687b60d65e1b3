// A piece of behaviour attached to a scene object, with the engine's hooks.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/engine/routine.h"

namespace engine {

class GameObject;
class Scene;

class Behaviour {
  public:
    // What the drawing walk asks of every behaviour of every object each frame, answered without a cast.
    enum class Role : std::uint8_t { Other, Animator, Widget };

    Behaviour();
    explicit Behaviour(Role role) : Behaviour() { role_ = role; }
    Behaviour(const Behaviour&) = delete;
    Behaviour& operator=(const Behaviour&) = delete;
    virtual ~Behaviour();

    GameObject& Object() const { return *object_; }
    Scene& GetScene() const;

    // hooks, in the order the engine calls them
    virtual void OnCreated() {}
    // Once, just before the first enabled hook: for what a behaviour does the first time it is shown
    // (fill a pool, register with a manager) and never again.
    virtual void OnFirstShown() {}
    virtual void OnEnabled() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void OnTriggerEnter(GameObject& /*other*/) {}
    virtual void OnTap() {}
    // True for behaviours that act on taps, so a tap on their object reaches them.
    virtual bool HandlesTaps() const { return false; }
    virtual void OnDisabled() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    // The class name that failures of this behaviour's routines are logged under.
    std::string ClassName() const;

    // Routines run only while the behaviour is enabled on an active object that is not destroyed;
    // a start at any other time does nothing but log one line naming the routine.
    bool CanRunRoutines() const;
    // `operation` names the routine in the error log, after the class: "Class::Operation Error=".
    RoutineHandle StartRoutine(Routine routine, std::string_view operation);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    // delayed calls by name, which is also their operation in the error log
    void Invoke(const std::string& name, double seconds, std::function<void()> call);
    void CancelInvoke(const std::string& name);
    bool IsInvoking(const std::string& name) const;

    bool Started() const { return started_; }
    Role GetRole() const { return role_; }
    // Behaviours made earlier come first wherever the engine goes over several.
    std::uint64_t Order() const { return order_; }

    // The hooks a class overrides, so the frame calls only those that do something. A class whose
    // update only keeps a look up to date says `static constexpr bool kLookOnly = true;`, and a
    // scene that is never drawn does not update it.
    enum HookBits : unsigned { kUpdates = 1, kFixedUpdates = 2, kContacts = 4, kLookUpdates = 8 };
    template <class T>
    static constexpr unsigned HooksOf() {
        unsigned hooks = 0;
        if constexpr (!std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>) hooks |= kUpdates;
        if constexpr (requires { T::kLookOnly; })
            if (T::kLookOnly) hooks |= kLookUpdates;
        if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Behaviour::*)()>)
            hooks |= kFixedUpdates;
        return hooks;
    }

  protected:
    // Leaves the frame's updates while there is nothing to update, and comes back: for a behaviour
    // that only counts down now and then. Back during a frame's updates, it first updates next frame.
    void SetResting(bool resting);

  private:
    friend class GameObject;
    friend class TriggerBody;
    friend class Scene;
    friend class Scheduler;
    // `name` marks a delayed call, empty for a routine.
    RoutineHandle Launch(Routine routine, std::string_view operation, std::string_view name);

    GameObject* object_ = nullptr;
    std::uint64_t order_;
    unsigned hooks_ = 0;
    bool started_ = false;
    bool shown_ = false;    // the first-shown hook ran
    bool enabled_ = false;  // the enabled hook ran and the disabled hook has not
    bool listed_ = false;   // in the scene's lists of its hooks
    int routines_ = 0;      // its routines not yet stopped, so hiding one that runs none is cheap
    bool resting_ = false;  // out of the updates for now
    Role role_ = Role::Other;
};

}  // namespace engine
