/*
 * Keeps a dark full-screen blocker active exactly as long as a modal popup is active. Add
 * registers a popup and puts it away through ShowPanel, which calls back into Refresh on the
 * parent's layer. Later ShowPanel calls take the same path, so code that switches a popup by
 * SetActive alone must call Refresh itself.
 */
#include "platform/ui/popup_layer.h"

#include <stdexcept>

#include "platform/engine/virtual_screen.h"
#include "platform/ui/panel.h"
#include "platform/ui/show_panel.h"

namespace ui {

namespace {

void LetTapsThrough(engine::GameObject& object) {
    for (const auto& behaviour : object.Behaviours())
        if (auto* panel = dynamic_cast<Panel*>(behaviour.get())) panel->blocksTaps = false;
    for (const auto& child : object.Children()) LetTapsThrough(*child);
}

}  // namespace

engine::GameObject& PopupLayer::Blocker() {
    if (blocker_ == nullptr) {
        blocker_ = &Object().CreateChild("PopupBlocker");
        auto& panel = blocker_->AddBehaviour<Panel>(static_cast<float>(engine::kVirtualWidth),
                                                    static_cast<float>(engine::kVirtualHeight), "");
        panel.tint = {0, 0, 0, 0.45f};
        panel.depth = -1;  // beneath every popup, whatever the order they were made in
        blocker_->SetActive(false);
    }
    return *blocker_;
}

engine::GameObject& PopupLayer::Add(engine::GameObject& popup, Kind kind) {
    // ShowPanel looks for the layer on the direct parent only, so a deeper descendant would never
    // update the blocker.
    if (popup.Parent() != &Object())
        throw std::logic_error(popup.Name() + " is no child of the popup layer " + Object().Name());
    Blocker();
    // Reaches only the panels present now; one added to the popup later keeps its default
    // blocksTaps of true.
    if (kind == Kind::NotModal) LetTapsThrough(popup);
    popups_.push_back({&popup, kind});
    ShowPanel(popup, false);
    return popup;
}

bool PopupLayer::Blocking() const {
    for (const Entry& entry : popups_)
        if (entry.kind == Kind::Modal && entry.popup->ActiveSelf()) return true;
    return false;
}

void PopupLayer::Refresh() {
    Blocker().SetActive(Blocking());
}

}  // namespace ui
