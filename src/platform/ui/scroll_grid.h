// A clipped, scrollable list whose children are laid out on a grid of fixed cells.
#pragma once

#include "platform/ui/widget.h"

namespace ui {

class ScrollGrid : public Widget {
  public:
    ScrollGrid(float widthPx, float heightPx, float cellW, float cellH, int cols)
        : Widget(widthPx, heightPx, Kind::Grid), cellWidth(cellW), cellHeight(cellH), columns(cols) {}

    // Places the active children in rows from the top, honouring the scroll offset.
    void Reposition();
    void ScrollBy(float dyPx);
    float ContentHeight() const;

    float cellWidth;
    float cellHeight;
    int columns;
    float scroll = 0;  // pixels scrolled down from the top
};

}  // namespace ui
