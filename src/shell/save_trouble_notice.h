// Tells the player on screen that saves fail (the files, or in the browser its storage): shown the
// first time they do, back at most once a minute after a tap put it away, gone once a save succeeds.
#pragma once

#include <optional>
#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/manager.h"
#include "platform/engine/ticks.h"
#include "platform/ui/label.h"

class SaveTroubleNotice : public engine::Manager<SaveTroubleNotice> {
  public:
    // The notice's words while saves fail ("Saving failed: FOLDER: REASON"), else empty.
    const std::string& Text() const { return text_; }
    // The tap's action: away until a minute has passed, if saves still fail then.
    void Dismiss();

    void Update() override;

    // scene-set
    engine::GameObject* PanSaveTrouble = nullptr;
    ui::Label* LblSaveTrouble = nullptr;

  private:
    void Show(bool shown);

    std::string text_;
    std::optional<engine::Ticks> dismissedAt_;  // real time
};
