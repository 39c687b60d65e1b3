// A horizontal bar filled to a fraction.
#pragma once

#include "platform/ui/color.h"
#include "platform/ui/widget.h"

namespace ui {

class ProgressBar : public Widget {
  public:
    ProgressBar(float widthPx, float heightPx) : Widget(widthPx, heightPx, Kind::Bar) {}
    float value = 1;  // 0 empty .. 1 full
    Color fill{0.85f, 0.2f, 0.2f, 1};
    Color back{0.15f, 0.15f, 0.15f, 1};
};

}  // namespace ui
