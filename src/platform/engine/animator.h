// A minimal animation controller: an integer parameter and triggers, which the renderer reads.
#pragma once

#include <map>
#include <string>

#include "platform/engine/behaviour.h"

namespace engine {

class Animator : public Behaviour {
  public:
    Animator() : Behaviour(Role::Animator) {}
    void SetInteger(const std::string& name, int value) { integers_[name] = value; }
    int GetInteger(const std::string& name) const {
        auto it = integers_.find(name);
        return it == integers_.end() ? 0 : it->second;
    }
    // A trigger plays its one clip once (the game's units have only the shot); the pose lasts a few frames.
    void SetTrigger(const std::string& /*name*/) {
        triggerFrames_ = 12;
        SetResting(false);
    }
    bool Playing() const { return triggerFrames_ > 0; }
    // Between poses there is nothing to count: most frames of most units.
    void OnCreated() override { SetResting(triggerFrames_ == 0); }
    void Update() override {
        if (triggerFrames_ > 0) --triggerFrames_;
        if (triggerFrames_ == 0) SetResting(true);
    }

  private:
    std::map<std::string, int> integers_;
    int triggerFrames_ = 0;
};

}  // namespace engine
