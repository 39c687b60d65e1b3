// Keeps at most one of its toggles on: switching one on switches the others off. A tap on the toggle
// that is on leaves it on, as a choice of one (a language) wants, unless the group allows none on;
// code and scripts can always switch it off.
//     auto& languages = panel.AddBehaviour<ui::ToggleGroup>();
//     for (ui::Toggle* toggle : {langK, langE, langC, langJ}) toggle->SetGroup(&languages);
#pragma once

#include <vector>

#include "platform/engine/behaviour.h"

namespace ui {

class Toggle;

class ToggleGroup : public engine::Behaviour {
  public:
    ~ToggleGroup() override;

    // The toggle that is on, or null.
    Toggle* ActiveToggle() const;
    const std::vector<Toggle*>& Toggles() const { return toggles_; }

    bool allowSwitchOff = false;

  private:
    friend class Toggle;
    void Join(Toggle& toggle);
    void Leave(Toggle& toggle);
    // Switches every toggle but `on` off, telling their listeners when `notify`.
    void SwitchOthersOff(const Toggle& on, bool notify);

    std::vector<Toggle*> toggles_;
};

}  // namespace ui
