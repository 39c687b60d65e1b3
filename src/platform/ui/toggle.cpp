#include "platform/ui/toggle.h"

#include <algorithm>

#include "platform/ui/toggle_group.h"

namespace ui {

Toggle::~Toggle() {
    SetGroup(nullptr);
}

void Toggle::Set(bool on) {
    Change(on, true);
}

void Toggle::SetWithoutNotify(bool on) {
    Change(on, false);
}

void Toggle::Change(bool on, bool notify) {
    if (on == isOn_) return;
    isOn_ = on;
    // The others go off before this one's listener hears it is on, so it has the last word.
    if (on && group_ != nullptr) group_->SwitchOthersOff(*this, notify);
    if (notify && listener_) listener_(isOn_);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (group == group_) return;
    if (group_ != nullptr) group_->Leave(*this);
    group_ = group;
    if (group_ == nullptr) return;
    group_->Join(*this);
    if (isOn_) group_->SwitchOthersOff(*this, false);
}

void Toggle::OnTap() {
    if (isOn_ && group_ != nullptr && !group_->allowSwitchOff) return;
    Set(!isOn_);
}

ToggleGroup::~ToggleGroup() {
    for (Toggle* toggle : toggles_) toggle->group_ = nullptr;
}

Toggle* ToggleGroup::ActiveToggle() const {
    const auto on = std::find_if(toggles_.begin(), toggles_.end(), [](const Toggle* t) { return t->IsOn(); });
    return on != toggles_.end() ? *on : nullptr;
}

void ToggleGroup::Join(Toggle& toggle) {
    toggles_.push_back(&toggle);
}

void ToggleGroup::Leave(Toggle& toggle) {
    std::erase(toggles_, &toggle);
}

void ToggleGroup::SwitchOthersOff(const Toggle& on, bool notify) {
    // A listener may switch toggles itself, so the list is walked as it was.
    const std::vector<Toggle*> toggles = toggles_;
    for (Toggle* toggle : toggles)
        if (toggle != &on) toggle->Change(false, notify);
}

}  // namespace ui
