// Base of every visible widget: a pixel-sized rectangle centred on its object.
#pragma once

#include <cstdint>

#include "platform/engine/behaviour.h"

namespace ui {

class Widget : public engine::Behaviour {
  public:
    // Which of the drawn kinds this is, so the drawing walk needs no cast chain.
    enum class Kind : std::uint8_t { Other, Sprite, Label, Bar, Panel, Toggle, Grid };

    Widget(float widthPx, float heightPx, Kind kind = Kind::Other)
        : Behaviour(Role::Widget), width(widthPx), height(heightPx), kind_(kind) {}
    Kind GetKind() const { return kind_; }
    float width;
    float height;
    int depth = 0;  // draw order among siblings: higher is drawn later
    // Moves and scales the drawing of this widget and of everything under it, for effects only: the
    // object stays where it is, and so does the place that takes its taps.
    float nudgeX = 0;  // pixels, right positive
    float nudgeY = 0;  // pixels, up positive
    float nudgeScale = 1;
    float fade = 1;  // multiplies the alpha this widget itself is drawn with
    bool Nudged() const { return nudgeX != 0 || nudgeY != 0 || nudgeScale != 1; }

  private:
    Kind kind_;
};

}  // namespace ui
