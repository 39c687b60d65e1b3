/*
 * Recolours and shifts entries of a finished draw list for the tappable object under the pointer.
 * The list's own tap areas pick the object, and every item whose widget sits on it or below it in
 * the tree is changed. Run it once per built list, since the shading multiplies into colours
 * already there.
 */
#include "platform/render/pointer_look.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/ui/widget.h"

namespace render {

namespace {

constexpr float kHeldShade = 0.78f;
constexpr float kHoverLight = 1.12f;
constexpr float kHeldDropPx = 2;

bool Under(const engine::GameObject* object, const engine::GameObject& target) {
    for (; object != nullptr; object = object->Parent())
        if (object == &target) return true;
    return false;
}

ui::Color Shaded(ui::Color c, float k) {
    return {std::min(1.0f, c.r * k), std::min(1.0f, c.g * k), std::min(1.0f, c.b * k), c.a};
}

}  // namespace

void ApplyPointerLook(DrawList& list, Point pointerVirtualPx, PointerState state) {
    const HitArea* area = FindTapArea(list, pointerVirtualPx);
    if (area == nullptr || area->target == nullptr) return;
    const engine::GameObject& target = *area->target;
    const bool held = state == PointerState::Held;
    for (DrawItem& item : list.items) {
        const auto* widget = static_cast<const ui::Widget*>(item.source);
        if (widget == nullptr || !Under(&widget->Object(), target)) continue;
        if (item.kind == DrawItem::Kind::Image || item.kind == DrawItem::Kind::Fill)
            item.color = Shaded(item.color, held ? kHeldShade : kHoverLight);
        if (held) {
            item.box.centre.y += kHeldDropPx;
            // The clip has to drop with its contents, or a held one-line caption would lose its
            // lowest two pixels.
            if (item.kind == DrawItem::Kind::PushClip) item.clip.y += kHeldDropPx;
        }
    }
}

}  // namespace render
