// A creation button greys whenever a tap could not place a unit. Drawing only: a tap still runs the
// creation rules, fail sound included, and one that places nothing shakes the button.
#pragma once

#include <optional>
#include <string>

#include "app/widgets/usable_look.h"
#include "combat/nemo_create_click.h"
#include "platform/ui/sprite.h"

class CreationButtonLook : public UsableLook {
  public:
    explicit CreationButtonLook(ui::Sprite& art)
        : art_(art), image_(art.imageName), greyImage_(GreyImage(image_)) {}
    void OnEnabled() override { Show(); }
    void Update() override { Show(); }
    static constexpr bool kLookOnly = true;
    // After the creation rules have had the tap.
    void OnTap() override;
    bool HandlesTaps() const override { return true; }
    bool Usable() const override;

    // The grey look of a creation button's art.
    static std::string GreyImage(const std::string& image) { return image + "_Off"; }

  private:
    void Show();
    ui::Sprite& art_;
    std::string image_;      // the coloured art
    std::string greyImage_;  // made once: the look is set every frame
    bool usableBeforeTap_ = false;
    mutable std::optional<NemoCreateClick::Button> button_;
};
