// A minimal animation controller: an integer parameter and triggers, which the renderer reads.
#pragma once

#include <map>
#include <string>

#include "platform/engine/behaviour.h"

namespace engine {

class Animator : public Behaviour {
  public:
    void SetInteger(const std::string& name, int value) { integers_[name] = value; }
    int GetInteger(const std::string& name) const {
        auto it = integers_.find(name);
        return it == integers_.end() ? 0 : it->second;
    }
    // A trigger plays its clip once; the pose lasts a few frames.
    void SetTrigger(const std::string& name) {
        lastTrigger_ = name;
        triggerFrames_ = 12;
        ++triggerCount_;
    }
    bool Playing() const { return triggerFrames_ > 0; }
    const std::string& LastTrigger() const { return lastTrigger_; }
    int TriggerCount() const { return triggerCount_; }
    void Update() override {
        if (triggerFrames_ > 0) --triggerFrames_;
    }

  private:
    std::map<std::string, int> integers_;
    std::string lastTrigger_;
    int triggerFrames_ = 0;
    int triggerCount_ = 0;
};

}  // namespace engine
