// How a damage number reads on the lane: it fades out over the last part of its life, and it is
// drawn pulled back inside the screen when its drift would carry it past an edge. Drawing only.
#pragma once

#include "platform/engine/behaviour.h"
#include "platform/ui/label.h"

namespace effects {

class DamageLook : public engine::Behaviour {
  public:
    static constexpr double kLifeSeconds = 1.5;

    explicit DamageLook(ui::Label& label) : label_(label) {}
    void OnEnabled() override;
    void Update() override;
    static constexpr bool kLookOnly = true;

    // The alpha at a time into the number's life: whole, then fading to nearly nothing at its end.
    static float FadeAt(double seconds);
    // The sideways draw offset that keeps a box of this width, centred at x pixels from the screen's
    // centre, on the screen.
    static float PullInside(float centreX, float widthPx);

  private:
    ui::Label& label_;
    double shownAt_ = 0;  // game time
};

}  // namespace effects
