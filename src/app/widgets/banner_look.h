// The wave banner in red while it tells of a lost wave; its words stay the game's own.
#pragma once

#include "platform/engine/behaviour.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"

class BannerLook : public engine::Behaviour {
  public:
    BannerLook(ui::Panel& frame, const ui::Label& words) : frame_(frame), words_(words) {}
    void OnEnabled() override { Show(); }
    void Update() override { Show(); }
    static constexpr bool kLookOnly = true;

    static bool TellsOfALoss(const std::string& words) { return words.ends_with("Fail"); }

  private:
    void Show() { frame_.tint = TellsOfALoss(words_.text) ? ui::Color{0.93f, 0.3f, 0.3f, 1} : ui::kWhite; }
    ui::Panel& frame_;
    const ui::Label& words_;
};
