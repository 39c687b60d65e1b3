// Taps as a player makes them: a click at a virtual pixel reaches what the hit test finds there.
// The window clicks where the pointer is; a script or a test taps an object by clicking at the
// centre of its widget, so both reach exactly what a player's click would.
#pragma once

#include <string>

#include "platform/render/draw_list.h"

namespace ui {
class ScrollGrid;
}

namespace render {

// Delivers a click at a virtual pixel to what it reaches; returns that object, or null.
engine::GameObject* ClickAt(engine::Scene& scene, DrawList& list, Point virtualPx);

// Clicks at the centre of the object's widget (its own, else the first drawn below it). Returns ""
// once the tap has reached the object, or else why not: it is hidden, takes no taps, lies off
// screen or outside its list's view, or another widget, named, would get the click.
std::string TapObject(engine::Scene& scene, DrawList& list, engine::GameObject& object);

// Where TapObject would click, in virtual pixels: "" and the point, or why the object cannot be tapped.
std::string TapPoint(engine::Scene& scene, DrawList& list, engine::GameObject& object, Point& at);

// Moves the content of a list by `dy` virtual pixels, down positive, as a drag of that length does.
void ScrollGridBy(ui::ScrollGrid& grid, float dyVirtualPx);

// A drag from the centre of the object's widget by (dx, dy) virtual pixels, down positive: it scrolls
// the list it starts on. Returns "" or why it could not start there (as TapObject, or no list there).
std::string DragObject(engine::Scene& scene, DrawList& list, engine::GameObject& object, float dx, float dy);

// Scrolls a list (an object with a scroll grid) as little as a drag would to show its row `row` whole.
// Returns "" or why not: no such row shown, or not a list.
std::string ScrollToRow(engine::Scene& scene, engine::GameObject& list, int row);

}  // namespace render
