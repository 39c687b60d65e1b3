// Base of every visible widget: a pixel-sized rectangle centred on its object.
#pragma once

#include "platform/engine/behaviour.h"

namespace ui {

class Widget : public engine::Behaviour {
  public:
    Widget(float widthPx, float heightPx) : width(widthPx), height(heightPx) {}
    float width;
    float height;
    int depth = 0;  // draw order among siblings: higher is drawn later
};

}  // namespace ui
