#include "app/panels/help_panel.h"

#include "app/panels/panel_parts.h"
#include "app/scene_layout.h"
#include "app/widgets/lang_label.h"
#include "platform/engine/scene.h"
#include "platform/ui/panel.h"

namespace panels {

engine::GameObject& ComposeHelpPanel(engine::GameObject& ui, const std::string& name,
                                     engine::GameObject& battle) {
    auto help = ui.GetScene().NewObject(name);
    auto& manager = help->AddBehaviour<ClsHelp>();
    manager._PanHelp = help.get();
    manager._PanBattle = &battle;
    // Below the row of the settings, help and quit buttons, which stay in reach beside it.
    const float top = layout::kShellButtonsY - layout::kShellButtonSize / 2 - 10;
    const float height = top - layout::kLowerPanelsBottom;
    auto& frame = Place(*help, "PanHelpFrame", {0, top - height / 2, 0});
    frame.AddBehaviour<ui::Panel>(700, height - 20);
    LangLabel::Choice(LabelAt(frame, "LblHelpTitle", {0, height / 2 - 60, 0}, 600, 44), "도움말",
                      "How to play");
    // Named by index under "lbl1", as the rows of a list are.
    auto& lines = Place(frame, "lbl1");
    for (int i = 0; i < 6; ++i) {
        const float y = height / 2 - 170 - 130.0f * static_cast<float>(i);
        manager.lbl1[static_cast<std::size_t>(i)] =
            &LabelAt(lines, std::to_string(i), {0, y, 0}, 600, 30, 110);
    }
    return ui.AddChild(std::move(help));
}

}  // namespace panels
