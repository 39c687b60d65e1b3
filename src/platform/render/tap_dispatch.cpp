/*
 * Turns clicks, drags and row requests into calls on the scene or a scroll grid, using the draw
 * list's tap areas as the hit test. The click and drag functions rebuild the list first, so they
 * judge the scene as it is now and leave the caller's list refreshed. Functions that return a
 * string give an empty one for success and a reason otherwise.
 */
#include "platform/render/tap_dispatch.h"

#include <algorithm>
#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/ui/scroll_grid.h"

namespace render {

namespace {

bool IsWithin(const engine::GameObject* object, const engine::GameObject& ancestor) {
    for (; object != nullptr; object = object->Parent())
        if (object == &ancestor) return true;
    return false;
}

const HitArea* WidgetOf(const DrawList& list, const engine::GameObject& object) {
    for (const HitArea& area : list.hits)
        if (area.owner == &object) return &area;
    for (const HitArea& area : list.hits)
        if (IsWithin(area.owner, object)) return &area;
    return nullptr;
}

std::string Quoted(const engine::GameObject& object) {
    return "\"" + object.Name() + "\"";
}

// The centre of the object's own widget, if a click there would reach the object.
std::string ReachableCentre(DrawList& list, engine::GameObject& object, Point& centre) {
    // The centre is written before the checks, so it may be set even when an error is returned.
    const HitArea* widget = WidgetOf(list, object);
    if (widget == nullptr) return Quoted(object) + " has no widget to tap";
    centre = widget->box.centre;
    const Rect screen{0, 0, static_cast<float>(kVirtualWidth), static_cast<float>(kVirtualHeight)};
    if (!screen.Contains(centre)) return Quoted(object) + " is off screen";
    if (!widget->clip.Contains(centre)) return Quoted(object) + " is outside its list's view";
    return {};
}

}  // namespace

engine::GameObject* ClickAt(engine::Scene& scene, DrawList& list, Point virtualPx) {
    BuildDrawList(scene, list);
    engine::GameObject* target = FindTapTarget(list, virtualPx);
    if (target != nullptr) scene.Tap(*target);
    return target;
}

std::string TapPoint(engine::Scene& scene, DrawList& list, engine::GameObject& object, Point& at) {
    // Tested before the list is consulted, because a hidden object has no tap areas and would be
    // reported as having no widget.
    if (object.Destroyed() || !object.ActiveInHierarchy()) return Quoted(object) + " is hidden";
    BuildDrawList(scene, list);
    const HitArea* widget = WidgetOf(list, object);
    if (widget == nullptr) return Quoted(object) + " has no widget to tap";
    // The target may be an ancestor, so a caption inside a button passes.
    if (widget->target == nullptr) return Quoted(object) + " does not take taps";
    if (std::string error = ReachableCentre(list, object, at); !error.empty()) return error;
    // The widget itself lies under its centre, so something is always reached.
    const HitArea* reached = FindTapArea(list, at);
    // Targets are compared, not widgets: a caption drawn over its own button leads to the same
    // object and does not cover it. A blocking panel with no target does.
    if (reached->target != widget->target)
        return Quoted(object) + " is covered by " + Quoted(*reached->owner);
    return {};
}

std::string TapObject(engine::Scene& scene, DrawList& list, engine::GameObject& object) {
    Point at;
    if (std::string error = TapPoint(scene, list, object, at); !error.empty()) return error;
    // TapPoint has just rebuilt the list and found a widget with a target, so neither pointer is
    // null here.
    scene.Tap(*WidgetOf(list, object)->target);
    return {};
}

void ScrollGridBy(ui::ScrollGrid& grid, float dyVirtualPx) {
    // The grid scrolls in its own pixels; scrolling forward pulls the content up.
    const float pxPerUnit = grid.Object().LossyScale().y * kPixelsPerUnit;
    // Dragging up by 30 pixels at 2 pixels per grid unit scrolls forward by 15. A grid scaled to
    // zero is left alone.
    if (pxPerUnit != 0) grid.ScrollBy(-dyVirtualPx / pxPerUnit);
}

std::string DragObject(engine::Scene& scene, DrawList& list, engine::GameObject& object, float /*dx*/,
                       float dy) {
    if (object.Destroyed() || !object.ActiveInHierarchy()) return Quoted(object) + " is hidden";
    BuildDrawList(scene, list);
    Point centre;
    if (std::string error = ReachableCentre(list, object, centre); !error.empty()) return error;
    ui::ScrollGrid* grid = FindScrollGrid(list, centre);
    if (grid == nullptr) return "no list under " + Quoted(object);
    // Lists scroll up and down only; the sideways part of a drag moves nothing.
    ScrollGridBy(*grid, dy);
    return {};
}

std::string ScrollToRow(engine::Scene& /*scene*/, engine::GameObject& list, int row) {
    auto* grid = list.GetBehaviour<ui::ScrollGrid>();
    if (grid == nullptr) return Quoted(list) + " is not a list";
    int index = 0;
    const engine::GameObject* found = nullptr;
    for (const auto& child : list.Children()) {
        if (!child->ActiveSelf()) continue;
        // The row is matched by the child's name, while its place comes from index, which counts
        // active children only.
        if (child->Name() == std::to_string(row)) {
            found = child.get();
            break;
        }
        ++index;
    }
    if (found == nullptr) return Quoted(list) + " shows no row " + std::to_string(row);
    const float top = static_cast<float>(index / std::max(grid->columns, 1)) * grid->cellHeight;
    const float bottom = top + grid->cellHeight;
    float by = 0;
    if (grid->scroll > top)
        by = top - grid->scroll;
    else if (grid->scroll + grid->height < bottom)
        by = bottom - grid->height - grid->scroll;
    grid->ScrollBy(by);
    return {};
}

}  // namespace render
