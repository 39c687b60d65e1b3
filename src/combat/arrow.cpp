/*
 * Flies a pooled arrow and hands it back after 20 physics steps, or at once when the battle is
 * off. The name must be set before the arrow is enabled, as the heading is read then.
 */
#include "combat/arrow.h"

#include "combat/arrow_heading.h"
#include "combat/object_pool.h"
#include "platform/engine/scene.h"
#include "state/cls_data.h"
#include "state/guard.h"

void Arrow::OnEnabled() {
    // The first enable only sets the flag; aiming starts with the second.
    if (!sflag) {
        sflag = true;
        return;
    }
    Guard("Arrow", "OnEnable", [&] {
        Arrow_->localRotation = -90;
        icnt = 0;
        const auto heading = arrow_heading::FromName(Object().Name());
        if (!heading) return;
        angle = *heading;
        // The image points up, so heading 45 gives -45.
        Arrow_->localRotation = -90 + angle;
    });
}

void Arrow::FixedUpdate() {
    if (!ClsData::G_BattleFlag) {
        BackToPool();
        return;
    }
    arrow_heading::Fly(Object(), angle, moveSpeed, GetScene().FixedDeltaTime());
    icnt += 1;
    if (icnt >= 20) BackToPool();
}

void Arrow::BackToPool() {
    if (auto* pool = ObjectPool::Instance()) pool->PushToPool("Arrow01", &Object(), nullptr);
}
