#include "combat/arrow_start.h"

#include "combat/arrow_heading.h"
#include "platform/engine/scene.h"
#include "state/guard.h"

void ArrowStart::OnEnabled() {
    Guard("ArrowStart", "Start", [&] {
        // The image turns to point along +x; the heading itself is not shown.
        Arrow_->localRotation = -90;
        icnt = 0;
        if (const auto heading = arrow_heading::FromName(Object().Name())) angle = *heading;
    });
}

void ArrowStart::FixedUpdate() {
    arrow_heading::Fly(Object(), angle, moveSpeed, GetScene().FixedDeltaTime());
    icnt += 1;
    if (icnt >= 20) Object().Destroy();
}
