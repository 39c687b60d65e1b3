// A creation button greys whenever a tap could not place a unit. Drawing only: a tap still runs the
// creation rules, fail sound included, and one that places nothing shakes the button.
#pragma once

#include <string>

#include "app/widgets/usable_look.h"
#include "platform/ui/sprite.h"

class CreationButtonLook : public UsableLook {
  public:
    explicit CreationButtonLook(ui::Sprite& art) : art_(art), image_(art.imageName) {}
    void OnEnabled() override { Show(); }
    void Update() override { Show(); }
    // After the creation rules have had the tap.
    void OnTap() override;
    bool HandlesTaps() const override { return true; }
    bool Usable() const override;

    // The grey look of a creation button's art.
    static std::string GreyImage(const std::string& image) { return image + "_Off"; }

  private:
    void Show();
    ui::Sprite& art_;
    std::string image_;  // the coloured art
    bool usableBeforeTap_ = false;
};
