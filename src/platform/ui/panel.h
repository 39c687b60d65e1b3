// A framed rectangle that groups other widgets.
#pragma once

#include <string>

#include "platform/ui/color.h"
#include "platform/ui/widget.h"

namespace ui {

class Panel : public Widget {
  public:
    Panel(float widthPx, float heightPx, std::string frame = "PanelFrame")
        : Widget(widthPx, heightPx), frameImage(std::move(frame)) {}
    std::string frameImage;
    Color tint = kWhite;
};

}  // namespace ui
