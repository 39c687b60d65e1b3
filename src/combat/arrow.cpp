#include "combat/arrow.h"

#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string>

#include "combat/object_pool.h"
#include "platform/engine/scene.h"
#include "state/cls_data.h"
#include "state/guard.h"

void Arrow::OnEnabled() {
    if (!sflag) {
        sflag = true;
        return;
    }
    Guard("Arrow", "OnEnable", [&] {
        Arrow_->localRotation = -90;
        icnt = 0;
        const std::string& name = Object().Name();
        const auto dollar = name.find('$');
        if (dollar == std::string::npos) return;
        float heading = 0;
        const auto result = std::from_chars(name.data(), name.data() + dollar, heading);
        if (result.ec != std::errc() || result.ptr != name.data() + dollar)
            throw std::invalid_argument("heading \"" + name.substr(0, dollar) + "\" is not a number");
        angle = heading;
        Arrow_->localRotation = -90 + angle;
    });
}

void Arrow::FixedUpdate() {
    if (!ClsData::G_BattleFlag) {
        BackToPool();
        return;
    }
    const float a = angle * 3.1415927f / 180.0f;
    const float dt = GetScene().FixedDeltaTime();
    Object().Translate(std::cos(a) * moveSpeed * dt, std::sin(a) * moveSpeed * dt);
    icnt += 1;
    if (icnt >= 20) BackToPool();
}

void Arrow::BackToPool() {
    if (auto* pool = ObjectPool::Instance()) pool->PushToPool("Arrow01", &Object(), nullptr);
}
