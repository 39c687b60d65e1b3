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
        // The derived part is gone by now, so the claim is compared as this base.
        if (claimant_ == this) {
            instance = nullptr;
            claimant_ = nullptr;
        }
    }

    void OnCreated() final {
        if (claimant_ != nullptr && claimant_ != this) {
            Object().Destroy();
            return;
        }
        claimant_ = this;
        instance = static_cast<T*>(this);
        Awake();
    }

  private:
    static inline const Manager* claimant_ = nullptr;

  protected:
    // The manager's own set-up, run only by the copy that became `instance`.
    virtual void Awake() {}
};

}  // namespace engine
