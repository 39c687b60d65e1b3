// A framed rectangle that groups other widgets; an empty frame image is a plain tinted fill.
#pragma once

#include <string>

#include "platform/ui/color.h"
#include "platform/ui/widget.h"

namespace ui {

class Panel : public Widget {
  public:
    Panel(float widthPx, float heightPx, std::string frame = "PanelFrame")
        : Widget(widthPx, heightPx, Kind::Panel), frameImage(std::move(frame)) {}
    std::string frameImage;
    Color tint = kWhite;
    bool blocksTaps = true;  // keeps taps from what lies beneath it
};

}  // namespace ui
