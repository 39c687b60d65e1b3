#include "app/panels/save_trouble_panel.h"

#include "app/panels/panel_parts.h"
#include "platform/ui/panel.h"
#include "platform/ui/tappable.h"
#include "shell/save_trouble_notice.h"

namespace panels {

engine::GameObject& ComposeSaveTroubleNotice(engine::GameObject& ui) {
    // The holder stays active so that the notice can come back by itself.
    auto& holder = Place(ui, "SaveTroubleNotice");
    auto& notice = holder.AddBehaviour<SaveTroubleNotice>();
    // In the free strip between the board and the creation buttons, clear of the enemies' lane.
    auto& banner = FIELD_CHILD(notice.PanSaveTrouble, Place, holder, {-60, -245, 0});
    banner.AddBehaviour<ui::Panel>(560, 150);
    banner.AddBehaviour<ui::Tappable>([&notice](engine::GameObject&) { notice.Dismiss(); });
    auto& words = FIELD_CHILD(notice.LblSaveTrouble, LabelAt, banner, {0, 0, 0}, 510, 26, 124);
    words.color = {1.0f, 0.82f, 0.45f, 1};
    banner.SetActive(false);
    return holder;
}

}  // namespace panels
