/*
 * Turns the object's own name into the text of a damage number. On being enabled it writes and
 * colours the label and starts a 1.5 s timer that hands the object back to the "DamageShow" pool.
 * The name must be set before the object is activated, as EnemyTest2 does.
 */
#include "combat/cls_damage_show.h"

#include "combat/object_pool.h"
#include "platform/app/random.h"
#include "platform/engine/scene.h"

namespace {

ui::Color ColourOfSuffix(char last) {
    switch (last) {
        case 'A':
            return {0, 0, 1, 1};
        case 'B':
            return {0, 1, 0, 1};
        case 'C':
            return {1, 0, 1, 1};
        case 'D':
            return {1, 0, 0, 1};
        case 'E':
            return {0, 0, 0, 1};
        default:
            break;
    }
    if (last >= '0' && last <= '9') return {0, 1, 1, 1};
    return {1, 0, 0, 1};
}

}  // namespace

void ClsDamageShow::OnEnabled() {
    const std::string& name = Object().Name();
    LblDamage->text = "- " + name;
    LblDamage->color = ColourOfSuffix(name.empty() ? '\0' : name.back());
    moveY = DrawDrift();
    if (GetScene().Drawn()) StartRoutine(Drift(), "Drift");
    StartRoutine(EndShow(), "EndShow");
}

float ClsDamageShow::DrawDrift() {
    // Range leaves out its upper bound, so this is one of 20 values from 0 to 3.8.
    return static_cast<float>(app::Random::Range(0, 20)) * 0.2f;
}

engine::Routine ClsDamageShow::Drift() {
    for (;;) {
        co_await engine::WaitSeconds(0.03);
        const float dt = GetScene().DeltaTime();
        Object().Translate(moveTime * dt, moveTime * moveY * dt);
    }
}

engine::Routine ClsDamageShow::EndShow() {
    co_await engine::WaitSeconds(1.5);
    if (auto* pool = ObjectPool::Instance()) pool->PushToPool("DamageShow", &Object(), nullptr);
}
