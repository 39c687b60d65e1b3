#include "combat/arrow_start.h"

#include <charconv>
#include <cmath>
#include <string>

#include "platform/engine/scene.h"
#include "state/guard.h"

void ArrowStart::OnEnabled() {
    Guard("ArrowStart", "Start", [&] {
        // The image turns to point along +x; the heading itself is not shown.
        Arrow_->localRotation = -90;
        icnt = 0;
        const std::string& name = Object().Name();
        const auto dollar = name.find('$');
        if (dollar == std::string::npos) return;
        float heading = 0;
        const auto result = std::from_chars(name.data(), name.data() + dollar, heading);
        if (result.ec == std::errc()) angle = heading;
    });
}

void ArrowStart::FixedUpdate() {
    const float a = angle * 3.1415927f / 180.0f;
    const float dt = GetScene().FixedDeltaTime();
    Object().Translate(std::cos(a) * moveSpeed * dt, std::sin(a) * moveSpeed * dt);
    icnt += 1;
    if (icnt >= 20) Object().Destroy();
}
