// Scene-unique managers: the first object of a class claims `instance`, a second destroys itself.
#pragma once

#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"

namespace engine {

template <class T>
class Manager : public Behaviour {
public:
    static inline T* instance = nullptr;

    ~Manager() override {
        if (instance == static_cast<T*>(this)) instance = nullptr;
    }

    void OnCreated() final {
        if (instance != nullptr && instance != static_cast<T*>(this)) {
            Object().Destroy();
            return;
        }
        instance = static_cast<T*>(this);
        Awake();
    }

protected:
    // The manager's own set-up, run only by the copy that became `instance`.
    virtual void Awake() {}
};

}  // namespace engine
