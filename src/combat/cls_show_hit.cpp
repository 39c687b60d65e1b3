/*
 * Shrinks a mark in step with game time and then destroys it.
 */
#include "combat/cls_show_hit.h"

#include "platform/engine/scene.h"

void ClsShowHit::Start() {
    startTime_ = GetScene().GameTime();
    startScale_ = Object().localScale;
}

void ClsShowHit::Update() {
    const double t = GetScene().GameTime() - startTime_;
    // Tested before the drawing check, so unseen marks go too.
    if (t > 0.2) {
        Object().Destroy();
        return;
    }
    if (!GetScene().Drawn()) return;
    // From scale 1, at 0.1 s f is 0.5 and the scale 0.6.
    const auto f = static_cast<float>(t / 0.2);
    Object().localScale.x = startScale_.x + (0.2f - startScale_.x) * f;
    Object().localScale.y = startScale_.y + (0.2f - startScale_.y) * f;
}
