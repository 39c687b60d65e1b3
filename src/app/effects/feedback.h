// Short effects that answer the player: shakes, drops, pops, flying coins and sparks. They are visual
// only: a widget's draw-time nudge or sprites of their own, never a move, show or hide of a game
// object, and never a change of state, timing or saves. Each lasts at most 0.4 s of real time, and
// nothing plays unless enabled, which only the window does, so headless runs skip them.
//     effects::Shake(button.art);                  // a refused tap
//     effects::Fly("IconMoney", from, to, 0.1);   // a coin on its way to the purse
#pragma once

#include <string>

#include "platform/engine/vec.h"
#include "platform/ui/widget.h"

namespace engine {
class GameObject;
}

namespace effects {

inline constexpr double kLongestSeconds = 0.4;

void SetEnabled(bool enabled);
bool Enabled();

// A few sideways swings that die down.
void Shake(ui::Widget& widget);
// Falls into place from a little above.
void Drop(ui::Widget& widget);
// A short swell and settle, with a glow behind.
void Pop(ui::Widget& widget);
// A glow that flares over the widget and fades.
void Flash(ui::Widget& widget);
// A sprite of `image` flying from one object's centre to another's, starting `delay` seconds from now.
void Fly(const std::string& image, const engine::GameObject& from, const engine::GameObject& to,
         double delay = 0, float sizePx = 44);
// Sparks thrown out around an object.
void Burst(const engine::GameObject& at, int sparks);

// Where the effects' own sprites are drawn: above everything, once per scene.
void ComposeEffectLayer(engine::GameObject& uiRoot);

}  // namespace effects
