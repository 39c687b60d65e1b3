/*
 * Reacts to a bullet touching the title's target: a mark appears, the body jerks left and back,
 * and the bullet is destroyed. Other objects are ignored.
 */
#include "combat/enemy_ai_start.h"

#include "platform/engine/scene.h"
#include "state/guard.h"

void EnemyAIStart::OnTriggerEnter(engine::GameObject& other) {
    GuardText("EnemyAIStart::OnTriggerEnter2D Error=", [&] {
        if (other.Tag() != "bullet") return;
        ShowDamage();
        StartRoutine(Flinch(Object().Position()), "Flinch");
        other.Destroy();
    });
}

void EnemyAIStart::ShowDamage() {
    GuardText("EnemyAIStart::ShowDamage Error=", [&] {
        engine::GameObject& mark = engine::Instantiate(hitMark, GetScene(), HitParent);
        mark.SetPosition(HitPos->Position());
        mark.localRotation = 0;
        // Scale is set before the mark is activated, because its shrinking starts from the scale
        // it finds.
        mark.localScale = {1, 1, 1};
        mark.SetActive(true);
    });
}

engine::Routine EnemyAIStart::Flinch(engine::Vec3 from) {
    Object().SetPosition({from.x - 0.01f, from.y, 0});
    co_await engine::WaitSeconds(0.1);
    Object().SetPosition({from.x, from.y, 0});
}
