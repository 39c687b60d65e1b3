/*
 * Both ways of tapping rebuild the caller's draw list first, so the hit test judges the scene as
 * it is at the call. A click goes to whatever the hit test finds. A named object is first traced
 * to its widget, and the tap is sent only if the hit test at that widget's centre leads to the
 * same target.
 */
#include "platform/render/tap_dispatch.h"

#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"

namespace render {

namespace {

bool IsWithin(const engine::GameObject* object, const engine::GameObject& ancestor) {
    for (; object != nullptr; object = object->Parent())
        if (object == &ancestor) return true;
    return false;
}

// A separate first pass lets the object's own area win even when a descendant's is listed earlier.
// The result points into list.hits, so it must not be kept across a rebuild of the list.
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

}  // namespace

engine::GameObject* ClickAt(engine::Scene& scene, DrawList& list, Point virtualPx) {
    BuildDrawList(scene, list);
    engine::GameObject* target = FindTapTarget(list, virtualPx);
    if (target != nullptr) scene.Tap(*target);
    return target;
}

std::string TapObject(engine::Scene& scene, DrawList& list, engine::GameObject& object) {
    if (object.Destroyed() || !object.ActiveInHierarchy()) return Quoted(object) + " is hidden";
    BuildDrawList(scene, list);
    const HitArea* widget = WidgetOf(list, object);
    if (widget == nullptr) return Quoted(object) + " has no widget to tap";
    if (widget->target == nullptr) return Quoted(object) + " does not take taps";
    const Point centre = widget->box.centre;
    const Rect screen{0, 0, static_cast<float>(kVirtualWidth), static_cast<float>(kVirtualHeight)};
    if (!screen.Contains(centre)) return Quoted(object) + " is off screen";
    if (!widget->clip.Contains(centre)) return Quoted(object) + " is outside its list's view";
    // The widget itself lies under its centre, so something is always reached.
    const HitArea* reached = FindTapArea(list, centre);
    // Targets are compared, not areas: a label drawn over a button passes if both areas lead to
    // the same target.
    if (reached->target != widget->target)
        return Quoted(object) + " is covered by " + Quoted(*reached->owner);
    scene.Tap(*widget->target);
    return {};
}

}  // namespace render
