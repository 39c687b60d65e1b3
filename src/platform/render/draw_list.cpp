/*
 * Flattens a scene tree into two lists, shapes in painting order and tap areas in the same order,
 * and answers pointer queries from the second. BuildDrawList clears the list and starts a Walker
 * at the root; Visit adds an object's widgets, then recurses into its children with the transform,
 * clip, tap target and scroll grid they inherit. The queries read the tap areas backwards, so what
 * is painted last is found first. Both lists keep raw pointers into the scene, so a list must not
 * outlive the objects and widgets it was built from.
 */
#include "platform/render/draw_list.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <utility>
#include <vector>

#include "platform/engine/animator.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "platform/ui/progress_bar.h"
#include "platform/ui/scroll_grid.h"
#include "platform/ui/sprite.h"
#include "platform/ui/tappable.h"
#include "platform/ui/toggle.h"

namespace render {

namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

// The world transform of an object, built up while walking down so no object walks to the root.
struct Transform {
    engine::Vec3 position;
    engine::Vec3 scale{1, 1, 1};
    float rotation = 0;

    // The child's offset is scaled, then turned, then added: under a parent at (1, 0) with scale 2
    // and a turn of 90 degrees, a child at (1, 0) lands on (1, 2). Scales multiply per axis and
    // rotations add.
    Transform Child(const engine::GameObject& child) const {
        const float c = std::cos(rotation * kDegToRad);
        const float s = std::sin(rotation * kDegToRad);
        const engine::Vec3 local{child.localPosition.x * scale.x, child.localPosition.y * scale.y,
                                 child.localPosition.z * scale.z};
        Transform t;
        t.position = position + engine::Vec3{local.x * c - local.y * s, local.x * s + local.y * c, local.z};
        t.scale = {scale.x * child.localScale.x, scale.y * child.localScale.y, scale.z * child.localScale.z};
        t.rotation = rotation + child.localRotation;
        return t;
    }
};

// A point `along` pixels to the right of a box's centre, following its rotation.
Point Along(const Box& box, float along) {
    const float c = std::cos(box.rotation * kDegToRad);
    const float s = std::sin(box.rotation * kDegToRad);
    // Rotation is counter-clockwise but virtual y points down, hence the minus: at 90 degrees, 10
    // pixels along is 10 pixels up the screen.
    return {box.centre.x + along * c, box.centre.y - along * s};
}

// A one-line label's text is laid out in a box this wide, so that it never wraps.
constexpr float kUnwrappedPx = 16384;
// The width a one-line label counts for a character, in font sizes: about a digit's.
constexpr float kCharacterEm = 0.62f;

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so a two-byte "é" counts
// once.
std::size_t CodePoints(const std::string& text) {
    return static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// The upright rectangle around a box.
Rect Bounds(const Box& box) {
    // Absolute values keep both extents positive in whichever quadrant the box is turned to; a 100
    // by 20 box at 90 degrees gives 20 by 100.
    const float c = std::abs(std::cos(box.rotation * kDegToRad));
    const float s = std::abs(std::sin(box.rotation * kDegToRad));
    const float w = box.width * c + box.height * s;
    const float h = box.width * s + box.height * c;
    return {box.centre.x - w / 2, box.centre.y - h / 2, w, h};
}

using Role = engine::Behaviour::Role;

int SiblingDepth(const engine::GameObject& object) {
    // The first widget on the object decides; an object without one sorts as depth 0.
    for (const auto& b : object.Behaviours())
        if (b->GetRole() == Role::Widget) return static_cast<const ui::Widget&>(*b).depth;
    return 0;
}

// A short swell of the whole figure while an animation trigger plays, so attacks read on screen.
float AnimatorPulse(const engine::GameObject& object) {
    for (const auto& b : object.Behaviours())
        if (b->GetRole() == Role::Animator)
            return static_cast<const engine::Animator&>(*b).Playing() ? 1.12f : 1.0f;
    return 1.0f;
}

class Walker {
  public:
    explicit Walker(DrawList& out) : out_(out) {}

    void Visit(engine::GameObject& object, Transform t, const Rect& clip, engine::GameObject* target,
               ui::ScrollGrid* enclosing) {
        // Returning here drops the whole subtree, from the shapes and from the tap areas alike.
        if (!object.ActiveSelf() || object.Destroyed()) return;
        // Set before the widgets and children are handled, so both report this object unless a
        // descendant takes taps itself.
        if (HandlesTaps(object)) target = &object;
        // Children inherit the swell, so playing animators nested in each other compound: 1.12 *
        // 1.12 is about 1.25.
        t.scale = t.scale * AnimatorPulse(object);

        Box box;
        box.centre = WorldToVirtual(t.position);
        box.rotation = t.rotation;
        // The signs are kept to mirror sprites further down; box sizes use the absolute values.
        float sx = t.scale.x * kPixelsPerUnit;
        float sy = t.scale.y * kPixelsPerUnit;

        Rect childClip = clip;
        ui::ScrollGrid* grid = nullptr;  // this object's own
        for (const auto& behaviour : object.Behaviours()) {
            if (behaviour->GetRole() != Role::Widget) continue;
            auto* widget = static_cast<ui::Widget*>(behaviour.get());
            widget_ = widget;
            box.width = widget->width * std::abs(sx);
            box.height = widget->height * std::abs(sy);
            // Copied before the nudge, so a shaking widget keeps its tap area still under the
            // pointer. Its children are placed from the nudged transform, and their tap areas move
            // with it.
            const Box tapBox = box;
            if (widget->Nudged()) Nudge(*widget, t, box, sx, sy);
            const bool flipX = sx < 0;
            const bool flipY = sy < 0;
            bool blocks = false;
            switch (widget->GetKind()) {
                case ui::Widget::Kind::Sprite: {
                    const auto& sprite = static_cast<const ui::Sprite&>(*widget);
                    Image(box, sprite.imageName, Faded(sprite.tint, widget->fade), flipX, flipY);
                    break;
                }
                case ui::Widget::Kind::Label: {
                    const auto& label = static_cast<const ui::Label&>(*widget);
                    // An empty label draws nothing but still gets its tap area below. The check
                    // also spares Text a division by a character count of zero.
                    if (!label.text.empty())
                        Text(box, clip, label, static_cast<float>(label.fontSize) * std::abs(sy),
                             widget->fade);
                    break;
                }
                case ui::Widget::Kind::Bar:
                    Bar(box, static_cast<const ui::ProgressBar&>(*widget));
                    break;
                case ui::Widget::Kind::Panel: {
                    const auto& panel = static_cast<const ui::Panel&>(*widget);
                    Image(box, panel.frameImage, panel.tint, false, false);
                    blocks = panel.blocksTaps;
                    break;
                }
                case ui::Widget::Kind::Toggle: {
                    const auto& toggle = static_cast<const ui::Toggle&>(*widget);
                    Image(box, toggle.IsOn() ? toggle.onImage : toggle.offImage, ui::kWhite, false, false);
                    break;
                }
                case ui::Widget::Kind::Grid:
                    grid = static_cast<ui::ScrollGrid*>(widget);
                    // The grid's clip is an upright rectangle and narrows the inherited one, so a
                    // grid inside a grid shows only where both do.
                    childClip = Intersect(childClip, {box.centre.x - box.width / 2,
                                                      box.centre.y - box.height / 2, box.width, box.height});
                    break;
                case ui::Widget::Kind::Other:
                    break;
            }
            // Uses the inherited clip, not childClip, because the object's own widgets are not cut
            // by its grid. Widgets that draw nothing are recorded too.
            out_.hits.push_back({tapBox, clip, &object, target, blocks, grid != nullptr ? grid : enclosing});
        }

        // Pushed after the object's own widgets so that only its children are clipped; the PopClip
        // at the end of Visit must match it.
        if (grid != nullptr) {
            DrawItem& push = Push(DrawItem::Kind::PushClip, box, ui::kWhite);
            push.clip = childClip;
        }
        // Each object's children go on top of the one list and come off again once visited.
        const std::size_t first = children_.size();
        for (const auto& child : object.Children())
            if (child->ActiveSelf()) children_.emplace_back(SiblingDepth(*child), child.get());
        const auto byDepth = [](const auto& a, const auto& b) { return a.first < b.first; };
        const auto begin = children_.begin() + static_cast<std::ptrdiff_t>(first);
        // Stable, so siblings of equal depth keep their hierarchy order; the check skips the sort
        // when they are already in order.
        if (!std::is_sorted(begin, children_.end(), byDepth))
            std::stable_sort(begin, children_.end(), byDepth);
        // Visiting a child appends to children_ and may reallocate it, so the loop goes by index
        // and with an end fixed beforehand. Each nested call cuts the list back to the size it
        // found.
        const std::size_t last = children_.size();
        for (std::size_t i = first; i < last; ++i) {
            engine::GameObject& child = *children_[i].second;
            Visit(child, t.Child(child), childClip, target, grid != nullptr ? grid : enclosing);
        }
        children_.resize(first);
        if (grid != nullptr) Push(DrawItem::Kind::PopClip, box, ui::kWhite);
    }

  private:
    // The children inherit the nudged transform, so a unit shakes with its badge and its labels.
    static void Nudge(const ui::Widget& widget, Transform& t, Box& box, float& sx, float& sy) {
        // Nudges are in virtual pixels, converted here to world units and not scaled by the
        // object. A positive nudgeY moves up, since world y does.
        const float k = 1.0f / kPixelsPerUnit;
        t.position = t.position + engine::Vec3{widget.nudgeX * k, widget.nudgeY * k, 0};
        t.scale = t.scale * widget.nudgeScale;
        sx *= widget.nudgeScale;
        sy *= widget.nudgeScale;
        box.centre = WorldToVirtual(t.position);
        box.width *= widget.nudgeScale;
        box.height *= widget.nudgeScale;
    }

    // The reference points into a growing vector, so finish filling in an item before pushing the
    // next one.
    DrawItem& Push(DrawItem::Kind kind, const Box& box, ui::Color color) {
        DrawItem& item = out_.items.emplace_back();
        item.kind = kind;
        item.source = widget_;
        item.box = box;
        item.color = color;
        return item;
    }

    static ui::Color Faded(ui::Color c, float fade) {
        c.a *= fade;
        return c;
    }

    void Text(const Box& box, const Rect& clip, const ui::Label& label, float fontPx, float fade) {
        if (!label.oneLine) {
            DrawItem& item = Push(DrawItem::Kind::Text, box, Faded(label.color, fade));
            item.label = &label;
            item.fontPx = fontPx;
            return;
        }
        DrawItem& push = Push(DrawItem::Kind::PushClip, box, ui::kWhite);
        // The clip covers the label's upright bounds, so a turned label is not cut at its corners.
        push.clip = Intersect(clip, Bounds(box));
        // Too wide a box to wrap in, its aligned edge where the label's own is.
        Box wide = box;
        wide.width = kUnwrappedPx;
        // Moves the wide box so that its aligned edge falls on the label's. For a left-aligned
        // label 200 wide the shift is (16384 - 200) / 2 = 8092, which puts the left edge at 8092 -
        // 8192 = -100 from the centre, as before. Centred text needs no shift.
        const float shift = (kUnwrappedPx - box.width) / 2;
        if (label.align == ui::Align::Left) wide.centre = Along(box, shift);
        if (label.align == ui::Align::Right) wide.centre = Along(box, -shift);
        DrawItem& item = Push(DrawItem::Kind::Text, wide, Faded(label.color, fade));
        item.label = &label;
        // The estimate only ever shrinks the font: ten characters in 100 pixels allow 100 / 6.2,
        // about 16 pixels, so a size of 24 is cut to that and 12 stays.
        const float fitting = box.width / (kCharacterEm * static_cast<float>(CodePoints(label.text)));
        item.fontPx = std::min(fontPx, fitting);
        Push(DrawItem::Kind::PopClip, box, ui::kWhite);
    }

    // An image without a name is a plain tinted rectangle, as in the phone's widget kit.
    void Image(const Box& box, const std::string& name, ui::Color tint, bool flipX, bool flipY) {
        if (name.empty()) {
            Push(DrawItem::Kind::Fill, box, tint);
            return;
        }
        DrawItem& item = Push(DrawItem::Kind::Image, box, tint);
        // Keeps the address of the string, so callers must pass one that lives in the widget, not
        // a temporary.
        item.image = &name;
        item.flipX = flipX;
        item.flipY = flipY;
    }

    // The fill grows from the bar's left end, which turns with the bar.
    void Bar(const Box& box, const ui::ProgressBar& bar) {
        Push(DrawItem::Kind::Fill, box, bar.back);
        if (!(bar.value > 0)) return;  // also for NaN
        const float value = std::min(bar.value, 1.0f);
        Box fill = box;
        fill.width = box.width * value;
        // For a bar 200 wide at 0.25 the fill is 50 wide and its centre moves by -75, which leaves
        // its left end at -100, the same as the bar's.
        fill.centre = Along(box, (fill.width - box.width) / 2);
        Push(DrawItem::Kind::Fill, fill, bar.fill);
    }

    DrawList& out_;
    const ui::Widget* widget_ = nullptr;                         // the one being drawn
    std::vector<std::pair<int, engine::GameObject*>> children_;  // by sibling depth
};

}  // namespace

// Rectangles that do not meet give a width or height of zero, never a negative one; Rect::Contains
// is then false for every point.
Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x);
    const float y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.w, b.x + b.w);
    const float y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

bool Box::Contains(Point p) const {
    // Into the box's own axes: undo the on-screen turn (virtual y points down).
    const float dx = p.x - centre.x;
    const float dy = centre.y - p.y;
    const float c = std::cos(-rotation * kDegToRad);
    const float s = std::sin(-rotation * kDegToRad);
    const float lx = dx * c - dy * s;
    const float ly = dx * s + dy * c;
    // The edges count as inside, so a box contains its own centre even at zero size. TapPoint
    // relies on that.
    return std::abs(lx) <= width / 2 && std::abs(ly) <= height / 2;
}

bool HandlesTaps(const engine::GameObject& object) {
    for (const auto& b : object.Behaviours())
        if (b->HandlesTaps()) return true;
    return false;
}

// Pointers to tap areas taken from this list earlier are no longer valid after the call. The root
// has no parent, so its local transform serves as its world transform.
void BuildDrawList(engine::Scene& scene, DrawList& out) {
    out.Clear();
    const Rect screen{0, 0, static_cast<float>(kVirtualWidth), static_cast<float>(kVirtualHeight)};
    engine::GameObject& root = scene.Root();
    Transform t;
    t.position = root.localPosition;
    t.scale = root.localScale;
    t.rotation = root.localRotation;
    Walker(out).Visit(root, t, screen, nullptr, nullptr);
}

const HitArea* FindTapArea(const DrawList& list, Point virtualPx) {
    for (auto it = list.hits.rbegin(); it != list.hits.rend(); ++it) {
        if (!it->clip.Contains(virtualPx) || !it->box.Contains(virtualPx)) continue;
        // A widget that neither leads to a tappable object nor blocks is looked through. A result
        // with a null target means a panel stopped the tap.
        if (it->target != nullptr || it->blocks) return &*it;
    }
    return nullptr;
}

engine::GameObject* FindTapTarget(const DrawList& list, Point virtualPx) {
    const HitArea* area = FindTapArea(list, virtualPx);
    return area != nullptr ? area->target : nullptr;
}

ui::ScrollGrid* FindScrollGrid(const DrawList& list, Point virtualPx) {
    for (auto it = list.hits.rbegin(); it != list.hits.rend(); ++it) {
        if (!it->clip.Contains(virtualPx) || !it->box.Contains(virtualPx)) continue;
        // The grid is tested before blocking, so a blocking panel inside a list still scrolls that
        // list, while one outside any list hides the lists beneath it.
        if (it->grid != nullptr) return it->grid;
        if (it->blocks) return nullptr;
    }
    return nullptr;
}

}  // namespace render
