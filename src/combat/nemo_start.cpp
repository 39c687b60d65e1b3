/*
 * Showing the unit sets its animation kind and first tint and starts an endless coroutine. After a
 * 2 s lead-in, each round triggers the attack animation, waits AttackDelaySpeed, makes a new arrow
 * instead of taking one from ObjectPool, and rests 2 s.
 */
#include "combat/nemo_start.h"

#include <cmath>

#include "platform/engine/scene.h"
#include "platform/text/number_format.h"
#include "state/guard.h"

void NemoStart::OnEnabled() {
    Guard("NemoStart", "OnEnable", [&] {
        NKind = 3;
        if (animator != nullptr) animator->SetInteger("IntKind", 3);
        for (ui::Sprite* body : SprBody_) body->tint = SprColor_[0];
        StartRoutine(Shoot(), "Shoot");
    });
}

engine::Routine NemoStart::Shoot() {
    co_await engine::WaitSeconds(2.0);
    for (;;) {
        if (animator != nullptr) animator->SetTrigger("TrgAttack");
        co_await engine::WaitSeconds(AttackDelaySpeed);
        Guard("NemoStart", "Shoot", [&] {
            const engine::Vec3 start = ArrowPos->Position();
            const engine::Vec3 own = Object().Position();
            const engine::Vec3 aim = EnemyUnit00->Position();
            // In degrees, measured from the unit itself and not from ArrowPos: equal positive x
            // and y offsets give 45.
            const float angle = std::atan2(aim.y - own.y, aim.x - own.x) * 57.29578f;
            // Made hidden and shown once in place, so it starts its flight where the unit holds its bow.
            engine::GameObject& shot =
                engine::Instantiate(arrow, GetScene(), Object().Parent(), [&](engine::GameObject& copy) {
                    // The name carries angle and number in the form NemoTest gives its arrows,
                    // here with 1 after the $.
                    copy.SetName(text::FormatNumber(angle, "###00.0") + "$1");
                    copy.SetActive(false);
                });
            shot.SetPosition({start.x, start.y, 0});
            shot.SetActive(true);
        });
        co_await engine::WaitSeconds(2.0);
    }
}
