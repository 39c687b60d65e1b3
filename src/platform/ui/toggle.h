// An on/off switch that tells a listener when its state changes.
#pragma once

#include <functional>
#include <utility>

#include "platform/ui/widget.h"

namespace ui {

class Toggle : public Widget {
  public:
    using Listener = std::function<void(bool isOn)>;
    Toggle(float widthPx, float heightPx) : Widget(widthPx, heightPx) {}

    bool IsOn() const { return isOn_; }
    // Sets the state; the listener hears of it only when it actually changes.
    void Set(bool on) {
        if (on == isOn_) return;
        isOn_ = on;
        if (listener_) listener_(isOn_);
    }
    void SetWithoutNotify(bool on) { isOn_ = on; }
    void OnChanged(Listener listener) { listener_ = std::move(listener); }
    void OnTap() override { Set(!isOn_); }
    bool HandlesTaps() const override { return true; }

  private:
    bool isOn_ = false;
    Listener listener_;
};

}  // namespace ui
