/*
 * Builds the title screen as a detached object tree: background, sun, logo, start button, prompt
 * and a small decorative battle. The caller receives the owning pointer together with references
 * into that tree, so the references live only as long as the object does. The battle is wired by
 * plain pointers between siblings, which makes the order of creation matter.
 */
#include "app/panels/start_panel.h"

#include "app/panels/panel_parts.h"
#include "app/templates.h"
#include "app/widgets/lang_label.h"
#include "combat/enemy_ai_start.h"
#include "combat/nemo_start.h"
#include "platform/engine/animator.h"
#include "platform/engine/trigger_body.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "platform/ui/sprite.h"

namespace panels {

namespace {

// The decoration battle at the foot of the start panel: one unit shooting at one target to its right.
void ComposeDemoBattle(engine::GameObject& panel) {
    // The target comes first because the unit is given its address below. Its hit point lies at x
    // 180 and the unit's arrow point at -170, so the two face each other 350 apart.
    auto& target = Place(panel, "EnemyUnit00", {210, -480, 0});
    target.AddBehaviour<engine::TriggerBody>(50.0f, 50.0f);
    auto& enemy = target.AddBehaviour<EnemyAIStart>();
    enemy.SprBody = &Place(target, "SprBody").AddBehaviour<ui::Sprite>(110, 110, "Mon03");
    enemy.HitPos = &Place(target, "HitPos", {-30, 0, 0});
    // Both this and the unit's target are raw pointers into the same panel, so these objects have
    // to stay together.
    enemy.HitParent = &panel;
    enemy.hitMark = templates::HitMark;

    auto& unit = Place(panel, "NemoStart", {-210, -480, 0});
    auto& nemo = unit.AddBehaviour<NemoStart>();
    nemo.animator = &unit.AddBehaviour<engine::Animator>();
    nemo.SprBody_.push_back(
        &Place(unit, "SprBody", {0, -4, 0}).AddBehaviour<ui::Sprite>(104, 104, "UnitBody"));
    Place(unit, "SprNemoSq").AddBehaviour<ui::Sprite>(92, 92, "RankNemo09_Clear");
    nemo.ArrowPos = &Place(unit, "ArrowPos", {40, 10, 0});
    nemo.EnemyUnit00 = &target;
    nemo.arrow = templates::DemoArrow;
    nemo.SprColor_ = {ui::Color{0.55f, 0.75f, 0.45f, 1}, ui::Color{0.4f, 0.6f, 0.9f, 1},
                      ui::Color{0.75f, 0.5f, 0.9f, 1}, ui::Color{0.95f, 0.7f, 0.3f, 1},
                      ui::Color{0.95f, 0.35f, 0.35f, 1}};
}

}  // namespace

StartPanel ComposeStartPanel(engine::Scene& scene) {
    auto panel = scene.NewObject("_PanStart");
    panel->AddBehaviour<ui::Panel>(720, 1280, "TitleBackground");
    // The name as a logo: heavy gold letters with a dark rim, over the sun drawn sharp on its own.
    Place(*panel, "SprTitleSun", {160, -110, 0}).AddBehaviour<ui::Sprite>(224, 224, "TitleSun");
    auto& logo = Place(*panel, "LblTitle", {0, 250, 0}).AddBehaviour<ui::Label>(660, 120, 84);
    logo.text = "Zibbet Defense";
    logo.bold = true;
    logo.outlinePx = 6;
    logo.color = {1, 0.84f, 0.36f, 1};
    auto& button = ButtonAt(*panel, "BtnStart", {0, -200, 0}, 280, 110);
    auto& caption = Caption(button, 40);
    caption.bold = true;
    LangLabel::Choice(caption, "시작", "START");
    auto& start = button.AddBehaviour<ClsStart>();
    // The pointer stays good after the panel is moved out, since moving a unique_ptr leaves the
    // object where it is.
    start._PanStart = panel.get();
    auto& prompt = LabelAt(*panel, "txtStartClick", {0, -300, 0}, 600, 34);
    LangLabel::Choice(prompt, "시작을 누르세요", "TAP START");
    ComposeDemoBattle(*panel);
    // The references point into the panel's tree, not at the local pointer, so they survive the
    // move. Anything that still needs `panel` must come before this line.
    return {std::move(panel), start, prompt.Object()};
}

}  // namespace panels
