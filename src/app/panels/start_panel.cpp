#include "app/panels/start_panel.h"

#include "app/panels/panel_parts.h"
#include "app/widgets/lang_label.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "platform/ui/sprite.h"

namespace panels {

StartPanel ComposeStartPanel(engine::Scene& scene) {
    auto panel = scene.NewObject("_PanStart");
    panel->AddBehaviour<ui::Panel>(720, 1280, "TitleBackground");
    Place(*panel, "LblTitle", {0, 250, 0}).AddBehaviour<ui::Label>(640, 100, 72).text = "Zibbet Defense";
    auto& button = ButtonAt(*panel, "BtnStart", {0, -200, 0}, 280, 110);
    LangLabel::Choice(Caption(button, 40, 96), "시작", "START");
    auto& start = button.AddBehaviour<ClsStart>();
    start._PanStart = panel.get();
    auto& prompt = LabelAt(*panel, "txtStartClick", {0, -300, 0}, 600, 34);
    LangLabel::Choice(prompt, "시작을 누르세요", "TAP START");
    return {std::move(panel), start, prompt.Object()};
}

}  // namespace panels
