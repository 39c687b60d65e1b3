/*
 * Sets the draw-time alpha and sideways shift of a damage label in each frame that is drawn.
 * Enabling the object stamps the game time and clears the last showing's fade and shift, and each
 * update derives both values afresh from that stamp and the label's position.
 */
#include "app/effects/damage_look.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/render/screen.h"

namespace effects {

namespace {

constexpr double kFadeFrom = 0.9;  // seconds into the life
constexpr float kLastAlpha = 0.15f;
constexpr float kMarginPx = 4;

}  // namespace

float DamageLook::FadeAt(double seconds) {
    if (seconds <= kFadeFrom) return 1;
    // At 1.2 s, p is 0.3 / 0.6 = 0.5 and the alpha 1 - 0.85 * 0.5 = 0.575; from 1.5 s on it stays
    // at 0.15.
    const double p = std::min(1.0, (seconds - kFadeFrom) / (kLifeSeconds - kFadeFrom));
    return static_cast<float>(1 - (1 - kLastAlpha) * p);
}

float DamageLook::PullInside(float centreX, float widthPx) {
    const float half = static_cast<float>(render::kVirtualWidth) / 2 - kMarginPx;
    const float over = std::abs(centreX) + widthPx / 2 - half;
    if (over <= 0) return 0;
    return centreX > 0 ? -over : over;
}

void DamageLook::OnEnabled() {
    shownAt_ = GetScene().GameTime();
    label_.fade = 1;
    label_.nudgeX = 0;
}

void DamageLook::Update() {
    if (!GetScene().Drawn()) return;
    label_.fade = FadeAt(GetScene().GameTime() - shownAt_);
    // Only as wide as its text, about a digit's width a letter, so short numbers come near the edge.
    const float textPx = static_cast<float>(label_.text.size()) * 0.6f * static_cast<float>(label_.fontSize);
    const float x = label_.Object().Position().x * render::kPixelsPerUnit;
    label_.nudgeX = PullInside(x, std::min(label_.width, textPx));
}

}  // namespace effects
