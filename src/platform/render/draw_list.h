// What one look at the scene produces: the shapes to draw in order, and where taps land.
#pragma once

#include <string>
#include <vector>

#include "platform/render/screen.h"
#include "platform/ui/color.h"
#include "platform/ui/label.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine
namespace ui {
class ScrollGrid;
}

namespace render {

struct Rect {
    float x = 0;
    float y = 0;
    float w = 0;
    float h = 0;
    bool Contains(Point p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }
};

Rect Intersect(const Rect& a, const Rect& b);

// A rectangle centred on a point, turned about it; sizes and positions in virtual pixels.
struct Box {
    Point centre;
    float width = 0;
    float height = 0;
    float rotation = 0;  // degrees counter-clockwise, as on screen
    bool Contains(Point p) const;
};

struct DrawItem {
    enum class Kind { Image, Fill, Text, PushClip, PopClip };
    Kind kind = Kind::Fill;
    const void* source = nullptr;  // the widget it draws, the same from frame to frame
    Box box;
    bool flipX = false;
    bool flipY = false;
    ui::Color color;                     // tint of an image, colour of a fill or of text
    const std::string* image = nullptr;  // Image: atlas name, owned by the widget
    const ui::Label* label = nullptr;    // Text: the label, also the key of its cached texture
    float fontPx = 0;                    // Text: font size in virtual pixels
    Rect clip;                           // PushClip: the new clip, already intersected
};

// One visible widget, with what a tap on it reaches.
struct HitArea {
    Box box;
    Rect clip;
    engine::GameObject* owner = nullptr;   // the object whose widget this is
    engine::GameObject* target = nullptr;  // the nearest tappable object at or above the widget
    bool blocks = false;                   // a panel keeps taps from what lies beneath it
    ui::ScrollGrid* grid = nullptr;        // what a drag from here scrolls: its own grid or the enclosing one
};

struct DrawList {
    std::vector<DrawItem> items;  // in drawing order
    std::vector<HitArea> hits;    // in drawing order, so the last hit is the topmost
    void Clear() {
        items.clear();
        hits.clear();
    }
};

// Walks the active objects in hierarchy order, children after their parent and siblings by depth.
void BuildDrawList(engine::Scene& scene, DrawList& out);

// The topmost widget under a virtual pixel that takes a tap or stops it, or null.
const HitArea* FindTapArea(const DrawList& list, Point virtualPx);
// The object a tap at a virtual pixel reaches, or null.
engine::GameObject* FindTapTarget(const DrawList& list, Point virtualPx);
// The topmost scroll grid under a virtual pixel, or null.
ui::ScrollGrid* FindScrollGrid(const DrawList& list, Point virtualPx);

// True for Tappable and Toggle, and for any behaviour with its own tap hook.
bool HandlesTaps(const engine::GameObject& object);

}  // namespace render
