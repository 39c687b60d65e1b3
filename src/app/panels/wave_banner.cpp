#include "app/panels/wave_banner.h"

#include "app/panels/panel_parts.h"
#include "app/widgets/banner_look.h"
#include "platform/ui/panel.h"

namespace panels {

engine::GameObject& ComposeWaveBanner(engine::GameObject& layer, ClsPopupMgr& manager) {
    // A popup is shown at the screen's centre; the banner's frame sits a little above it.
    constexpr engine::Vec3 kFrameAt{0, 150, 0};
    auto& banner = FIELD_CHILD(manager._PanStartWave, Place, layer);
    auto& frame = Place(banner, "BannerFrame", kFrameAt).AddBehaviour<ui::Panel>(460, 110);
    auto& words = FIELD_CHILD(manager._lblStartWavem1, LabelAt, banner, kFrameAt, 440, 48);
    words.outlinePx = 2;
    banner.AddBehaviour<BannerLook>(frame, words);
    return banner;
}

}  // namespace panels
