// What sets the effects off: the board, the purse and the waves watched from frame to frame, and
// taps on the buttons that buy or claim. None of them changes what the tap does.
#pragma once

#include "platform/engine/behaviour.h"
#include "platform/ui/widget.h"

namespace effects {

// Watches the board (merges, placements), the purse (payments), the floor (won waves) and the wave
// banner (lost waves); on the effect layer's object.
class PlayAnswers : public engine::Behaviour {
  public:
    void Update() override;
    static constexpr bool kLookOnly = true;
};

// A buy button whose tap left the purse as it was shakes.
class PurchaseAnswer : public engine::Behaviour {
  public:
    explicit PurchaseAnswer(ui::Widget& art) : art_(art) {}
    void OnTap() override;
    bool HandlesTaps() const override { return true; }

  private:
    ui::Widget& art_;
};

// A claim button sends a few coins or gems from itself to each purse that the tap filled.
class ClaimAnswer : public engine::Behaviour {
  public:
    void OnTap() override;
    bool HandlesTaps() const override { return true; }
};

// A unit whose tap merged nothing shakes.
class UnitTapAnswer : public engine::Behaviour {
  public:
    explicit UnitTapAnswer(ui::Widget& art) : art_(art) {}
    void OnTap() override;
    bool HandlesTaps() const override { return true; }

  private:
    ui::Widget& art_;
};

}  // namespace effects
