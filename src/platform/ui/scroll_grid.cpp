/*
 * Lays out the active children in cells and keeps the scroll offset within their total height;
 * hidden children take no cell.
 */
#include "platform/ui/scroll_grid.h"

#include <algorithm>

#include "platform/engine/game_object.h"

namespace ui {

float ScrollGrid::ContentHeight() const {
    int count = 0;
    for (const auto& child : Object().Children())
        if (child->ActiveSelf()) ++count;
    // Rounds up, so a part-filled row counts: 7 children in 3 columns make (7 + 2) / 3 = 3 rows.
    const int rows = (count + columns - 1) / std::max(columns, 1);
    return static_cast<float>(rows) * cellHeight;
}

void ScrollGrid::Reposition() {
    int index = 0;
    // Positions are cell centres measured from the widget's centre, hence the half cells.
    const float left = -width / 2 + cellWidth / 2;
    const float top = height / 2 - cellHeight / 2;
    for (const auto& child : Object().Children()) {
        if (!child->ActiveSelf()) continue;
        const int col = index % std::max(columns, 1);
        const int row = index / std::max(columns, 1);
        child->localPosition = {left + static_cast<float>(col) * cellWidth,
                                top - static_cast<float>(row) * cellHeight + scroll, 0};
        ++index;
    }
}

void ScrollGrid::ScrollBy(float dyPx) {
    // The inner max keeps the upper bound at 0 when the content is shorter than the box, as
    // std::clamp needs ordered bounds.
    scroll = std::clamp(scroll + dyPx, 0.0f, std::max(0.0f, ContentHeight() - height));
    Reposition();
}

}  // namespace ui
