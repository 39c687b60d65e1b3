// An on/off switch that tells a listener when its state changes; in a ToggleGroup at most one is on.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "platform/ui/widget.h"

namespace ui {

class ToggleGroup;

class Toggle : public Widget {
  public:
    using Listener = std::function<void(bool isOn)>;
    Toggle(float widthPx, float heightPx) : Widget(widthPx, heightPx, Kind::Toggle) {}
    ~Toggle() override;

    bool IsOn() const { return isOn_; }
    // Sets the state; the listener hears of it only when it actually changes. Switched on, it first
    // switches the others of its group off, and they hear of that too.
    void Set(bool on);
    // The same without any listener hearing of it, the others of the group included.
    void SetWithoutNotify(bool on);
    void OnChanged(Listener listener) { listener_ = std::move(listener); }
    // Joins a group (null leaves it); a toggle that is on switches the group's others off, unheard.
    void SetGroup(ToggleGroup* group);
    ToggleGroup* Group() const { return group_; }

    void OnTap() override;
    bool HandlesTaps() const override { return true; }

    std::string onImage = "ToggleOn";
    std::string offImage = "ToggleOff";

  private:
    friend class ToggleGroup;
    void Change(bool on, bool notify);

    bool isOn_ = false;
    Listener listener_;
    ToggleGroup* group_ = nullptr;
};

}  // namespace ui
