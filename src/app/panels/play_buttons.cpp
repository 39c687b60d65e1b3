#include "app/panels/play_buttons.h"

#include <memory>
#include <string>
#include <utility>

#include "app/panels/panel_parts.h"
#include "app/scene_layout.h"
#include "board/cls_game_auto.h"
#include "board/cls_game_speed.h"
#include "platform/engine/scene.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"

namespace panels {

namespace {

using engine::GameObject;

constexpr float kIconPx = 60;
constexpr float kTextWidthPx = 104;

// The button's object takes the taps; its icon, a caption and the time left sit on it. It joins the
// scene whole, so that its routine finds its labels when it starts.
std::unique_ptr<GameObject> Button(GameObject& ui, const std::string& name, float x) {
    auto button = ui.GetScene().NewObject(name);
    button->localPosition = {x, layout::kShellButtonsY, 0};
    return button;
}

ui::Label& Text(GameObject& button, const std::string& name, float y, int fontPx) {
    auto& label = LabelAt(button, name, {kIconPx / 2 + 8 + kTextWidthPx / 2, y, 0}, kTextWidthPx, fontPx);
    label.align = ui::Align::Left;
    return label;
}

ui::Sprite& Icon(GameObject& button, const std::string& name, const std::string& image) {
    return Place(button, name).AddBehaviour<ui::Sprite>(kIconPx, kIconPx, image);
}

}  // namespace

void ComposePlayButtons(GameObject& ui) {
    // Left of the settings, help and quit buttons, on their row.
    auto autoButton = Button(ui, "ClsGameAuto", layout::kPlayButtonsX);
    auto& autoPlay = autoButton->AddBehaviour<ClsGameAuto>();
    FIELD_CHILD(autoPlay.SprIcon, Icon, *autoButton, "Icon_100_100_autot_off");
    FIELD_CHILD(autoPlay.LblAuto, Text, *autoButton, 14, 20).text = "AUTO";
    FIELD_CHILD(autoPlay.lblRestTime, Text, *autoButton, -12, 20);
    ui.AddChild(std::move(autoButton));

    auto speedButton = Button(ui, "ClsGameSpeed", layout::kPlayButtonsX + layout::kPlayButtonSpacing);
    auto& speed = speedButton->AddBehaviour<ClsGameSpeed>();
    FIELD_CHILD(speed.sprIcon, Icon, *speedButton, "Icon_100_100_speed1_off");
    FIELD_CHILD(speed.lblSpeed, Text, *speedButton, 14, 20).text = "x2";
    FIELD_CHILD(speed.lblRestTime, Text, *speedButton, -12, 20);
    ui.AddChild(std::move(speedButton));
}

}  // namespace panels
