/*
 * Switches and places a panel in one step, then has a PopupLayer on its direct parent bring its
 * blocker up to date.
 */
#include "platform/ui/show_panel.h"

#include "platform/ui/popup_layer.h"

namespace ui {

void ShowPanel(engine::GameObject& panel, bool shown) {
    panel.SetActive(shown);
    panel.SetPosition(PanelPosition(shown));
    // Comes after SetActive because Refresh reads the popup's active flag.
    if (engine::GameObject* parent = panel.Parent())
        if (auto* layer = parent->GetBehaviour<PopupLayer>()) layer->Refresh();
}

engine::Vec3 PanelPosition(bool shown) {
    return {shown ? 0.0f : 3.0f, 0, 0};
}

}  // namespace ui
