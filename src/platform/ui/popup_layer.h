// The one layer of popups, above every other panel. Its popups are its children; while a modal one is
// shown, a blocking panel ("PopupBlocker") covers the screen behind them, so taps below reach nothing.
// A popup that is not modal (a banner) blocks nothing, not even under its own frame. Popups draw in the
// order they were made, above the blocking panel: make banners first, so modal popups cover them.
//     auto& layer = popups.AddBehaviour<ui::PopupLayer>();
//     auto& message = layer.Add(popups.CreateChild("PopUpMsg"), ui::PopupLayer::Kind::Modal);
//     ui::ShowPanel(message, true);   // and ui::ShowPanel(message, false) to put it away
#pragma once

#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"

namespace ui {

class PopupLayer : public engine::Behaviour {
  public:
    enum class Kind { Modal, NotModal };

    // Takes a child of the layer's object as a popup and puts it away; the frames of a popup that is
    // not modal stop blocking taps.
    engine::GameObject& Add(engine::GameObject& popup, Kind kind);
    // Shows or hides the blocking panel after a popup was shown or put away.
    void Refresh();
    bool Blocking() const;
    engine::GameObject& Blocker();

  private:
    struct Entry {
        engine::GameObject* popup;
        Kind kind;
    };
    std::vector<Entry> popups_;
    engine::GameObject* blocker_ = nullptr;
};

}  // namespace ui
