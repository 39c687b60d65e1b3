// A text label.
#pragma once

#include <string>

#include "platform/ui/color.h"
#include "platform/ui/widget.h"

namespace ui {

enum class Align { Left, Center, Right };

class Label : public Widget {
  public:
    Label(float widthPx, float heightPx, int fontSizePx = 28)
        : Widget(widthPx, heightPx, Kind::Label), fontSize(fontSizePx) {}
    std::string text;
    Color color = kWhite;
    int fontSize;
    Align align = Align::Center;
    // Wrapped into lines at the box's width, unless one-line: then the font shrinks for a long text
    // to fit the box's width, and whatever still passes the box is cut off at its edges.
    bool oneLine = false;
    // A dark rim this many font pixels wide around every letter (0 for none), so light text reads on
    // any ground; it stays dark whatever the colour.
    int outlinePx = 0;
    bool bold = false;
};

}  // namespace ui
