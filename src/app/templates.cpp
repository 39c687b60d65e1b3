/*
 * Builds objects in code: each public function takes a new object from the scene, adds its
 * behaviours and any child parts, and hands ownership to the caller. Behaviours that drive a
 * sprite, bar, label or marker get it here as a raw pointer or reference into the same object. A
 * part therefore has to exist before the line that wires it, and has to stay for as long as the
 * behaviour uses it.
 */
#include "app/templates.h"

#include "app/effects/answers.h"
#include "app/effects/damage_look.h"
#include "combat/arrow.h"
#include "combat/arrow_start.h"
#include "combat/cls_damage_show.h"
#include "combat/cls_show_hit.h"
#include "combat/enemy_test2.h"
#include "combat/nemo_test.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/animator.h"
#include "platform/engine/trigger_body.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "platform/ui/progress_bar.h"
#include "platform/ui/sprite.h"

namespace templates {

namespace {

// Returns the widget, not the child object, so a caller can store its address straight into a
// behaviour's field. The position is a plain Vec3 parameter outside the argument pack because a
// braced list such as {0, -4, 0} could not be deduced there; whatever follows it goes to the
// widget's constructor.
template <class W, class... Args>
W& Child(engine::GameObject& parent, const char* name, engine::Vec3 at, Args&&... args) {
    auto& child = parent.CreateChild(name);
    child.localPosition = at;
    return child.AddBehaviour<W>(std::forward<Args>(args)...);
}

}  // namespace

std::unique_ptr<engine::GameObject> Tile(engine::Scene& scene) {
    auto tile = scene.NewObject("CellBase");
    tile->AddBehaviour<ui::Sprite>(112, 112, "Tile");
    return tile;
}

std::unique_ptr<engine::GameObject> Unit(engine::Scene& scene) {
    auto unit = scene.NewObject("NemoUnit");
    auto& frame = unit->AddBehaviour<ui::Panel>(108, 108, "UnitFrame");
    auto& nemo = unit->AddBehaviour<NemoTest>();
    // Takes the frame by reference, so the panel has to be added first.
    unit->AddBehaviour<effects::UnitTapAnswer>(frame);
    nemo.animator = &unit->AddBehaviour<engine::Animator>();
    nemo.BowSource = &unit->AddBehaviour<audio::AudioSource>();
    nemo.BowSource->clip = "bow";
    // The body sprites are a list, and this template fills it with a single entry.
    nemo.SprBody_.push_back(&Child<ui::Sprite>(*unit, "SprBody", {0, -4, 0}, 96, 96, "UnitBody"));
    nemo.SprNemoSq = &Child<ui::Sprite>(*unit, "SprNemoSq", {0, 0, 0}, 84, 84, "RankNemo01_Clear");
    nemo.SprNemoRank = &Child<ui::Sprite>(*unit, "SprNemoRank", {-32, 32, 0}, 50, 50, "Rank01_Clear");
    nemo.HPBar = &Child<ui::ProgressBar>(*unit, "HPBar", {0, -46, 0}, 84, 8);
    nemo.LblRank = &Child<ui::Label>(*unit, "LblRank", {34, 36, 0}, 40, 28, 22);
    nemo.LblAttact = &Child<ui::Label>(*unit, "LblAttact", {0, -30, 0}, 100, 26, 20);
    // A bare marker without a widget: only its position counts, 40 above the unit's origin.
    nemo.ArrowPos = &unit->CreateChild("ArrowPos");
    nemo.ArrowPos->localPosition = {0, 40, 0};
    nemo.SprColor_ = {ui::Color{0.55f, 0.75f, 0.45f, 1}, ui::Color{0.4f, 0.6f, 0.9f, 1},
                      ui::Color{0.75f, 0.5f, 0.9f, 1}, ui::Color{0.95f, 0.7f, 0.3f, 1},
                      ui::Color{0.95f, 0.35f, 0.35f, 1}};
    return unit;
}

std::unique_ptr<engine::GameObject> Enemy(engine::Scene& scene) {
    auto enemy = scene.NewObject("EnemyUnit");
    // The trigger size is set apart from the 100 by 100 body sprite below, so changing one leaves
    // the other as it was.
    enemy->AddBehaviour<engine::TriggerBody>(50.0f, 50.0f);
    auto& behaviour = enemy->AddBehaviour<EnemyTest2>();
    behaviour.SprBody = &Child<ui::Sprite>(*enemy, "SprBody", {0, 0, 0}, 100, 100, "Mon00");
    behaviour.HPBar = &Child<ui::ProgressBar>(*enemy, "HPBar", {0, -60, 0}, 90, 10);
    behaviour.LblLife = &Child<ui::Label>(*enemy, "LblLife", {0, 0, 0}, 120, 30, 24);
    behaviour.LblM = &Child<ui::Label>(*enemy, "LblM", {0, -30, 0}, 120, 30, 22);
    behaviour.LblNumber = &Child<ui::Label>(*enemy, "LblNumber", {0, 62, 0}, 120, 30, 22);
    behaviour.HitPos = &enemy->CreateChild("HitPos");
    return enemy;
}

std::unique_ptr<engine::GameObject> ArrowItem(engine::Scene& scene) {
    // This name holds no dollar sign, so arrow_heading::FromName finds no heading in it; an arrow
    // needs a name such as "90$" to carry one.
    auto arrow = scene.NewObject("Arrow01");
    arrow->SetTag("bullet");
    arrow->AddBehaviour<engine::TriggerBody>(20.0f, 20.0f);
    auto& behaviour = arrow->AddBehaviour<Arrow>();
    // The image sits on a child, so it can be turned through Arrow_ without turning the object
    // that carries the trigger.
    auto& image = arrow->CreateChild("Arrow_");
    image.AddBehaviour<ui::Sprite>(12, 44, "Arrow");
    behaviour.Arrow_ = &image;
    return arrow;
}

std::unique_ptr<engine::GameObject> DamageNumber(engine::Scene& scene) {
    auto number = scene.NewObject("DamageShow");
    // One label serves two behaviours: ClsDamageShow holds it by pointer and DamageLook by
    // reference, so it is made before both.
    auto& label = Child<ui::Label>(*number, "LblDamage", {0, 0, 0}, 160, 44, 34);
    label.outlinePx = 3;
    label.bold = true;
    number->AddBehaviour<ClsDamageShow>().LblDamage = &label;
    number->AddBehaviour<effects::DamageLook>(label);
    return number;
}

std::unique_ptr<engine::GameObject> HitMark(engine::Scene& scene) {
    auto mark = scene.NewObject("HitShow");
    // The sprite is on the object itself, and no part has to be wired.
    mark->AddBehaviour<ui::Sprite>(60, 60, "HitMark");
    mark->AddBehaviour<ClsShowHit>();
    return mark;
}

std::unique_ptr<engine::GameObject> DemoArrow(engine::Scene& scene) {
    auto arrow = scene.NewObject("ArrowStart");
    arrow->SetTag("bullet");
    arrow->AddBehaviour<engine::TriggerBody>(20.0f, 20.0f);
    // Tag, trigger size and image match ArrowItem, but the behaviour is ArrowStart; a change to
    // the arrow's looks has to be made in both.
    auto& behaviour = arrow->AddBehaviour<ArrowStart>();
    auto& image = arrow->CreateChild("Arrow_");
    image.AddBehaviour<ui::Sprite>(12, 44, "Arrow");
    behaviour.Arrow_ = &image;
    return arrow;
}

}  // namespace templates
