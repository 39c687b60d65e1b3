/*
 * Checks how visual effects change the draw list while the hit boxes stay with the objects. Each
 * test builds a scene, turns it into a list with BuildDrawList and finds a widget's entry by its
 * source pointer. Nudges are set on the sprite before the list is built, while the pointer look is
 * applied to the finished list. Scene offsets count upward from a centre at 360, 640, but drawn y
 * grows downward.
 */
#include <gtest/gtest.h>

#include "platform/render/draw_list.h"
#include "platform/render/pointer_look.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"
#include "platform/ui/tappable.h"
#include "support/ui_scene.h"

namespace {

// The result refers into list, so list must outlive it; a widget that was not drawn throws and
// fails the test.
const render::DrawItem& ItemOf(const render::DrawList& list, const ui::Widget& widget) {
    for (const auto& item : list.items)
        if (item.source == &widget) return item;
    throw std::logic_error("not drawn");
}

TEST(DrawEffects, ANudgeMovesTheDrawingWithItsChildrenButNotWhereTapsLand) {
    UiScene s;
    auto& unit = s.Add("Unit", 0, 0);
    auto& frame = unit.AddBehaviour<ui::Sprite>(100, 100, "Tile");
    unit.AddBehaviour<ui::Tappable>(nullptr);
    auto& badge = s.Add("Badge", 30, 30, &unit).AddBehaviour<ui::Sprite>(20, 20, "Tile");
    frame.nudgeX = 10;
    frame.nudgeY = 4;  // up
    frame.nudgeScale = 2;

    render::DrawList list;
    render::BuildDrawList(s.scene, list);
    const auto& drawn = ItemOf(list, frame).box;
    // 360 + 10, and below it 640 - 4: a positive nudgeY moves up, where drawn y gets smaller.
    EXPECT_FLOAT_EQ(drawn.centre.x, 370);
    EXPECT_FLOAT_EQ(drawn.centre.y, 636);
    EXPECT_FLOAT_EQ(drawn.width, 200);
    const auto& child = ItemOf(list, badge).box;
    EXPECT_FLOAT_EQ(child.centre.x, 370 + 60) << "the child's offset doubles with the scale";
    EXPECT_FLOAT_EQ(child.width, 40);
    EXPECT_FLOAT_EQ(list.hits.front().box.centre.x, 360) << "taps still land on the object";
    EXPECT_FLOAT_EQ(list.hits.front().box.width, 100);
    EXPECT_EQ(render::FindTapTarget(list, {405, 640}), &unit);
    // The drawn box reaches 370 + 100 = 470, the hit box only 360 + 50 = 410.
    EXPECT_EQ(render::FindTapTarget(list, {455, 640}), nullptr) << "the drawn swell takes no taps";
}

TEST(DrawEffects, TheButtonUnderThePointerLightsAndSinksWhileHeld) {
    UiScene s;
    auto& button = s.Add("Button", 0, 0);
    auto& art = button.AddBehaviour<ui::Sprite>(200, 100, "Button");
    button.AddBehaviour<ui::Tappable>(nullptr);
    auto& caption = s.Add("LblCaption", 0, 0, &button).AddBehaviour<ui::Label>(200, 40);
    caption.text = "OK";
    auto& other = s.Add("Other", 0, 300).AddBehaviour<ui::Sprite>(200, 100, "Button");
    art.tint = {0.5f, 0.5f, 0.5f, 1};

    struct Row {
        const char* name;
        render::Point pointer;
        render::PointerState state;
        float shade;  // of the art's tint
        float drop;   // pixels down, caption too
    };
    for (const Row& row : {Row{"hovering", {360, 640}, render::PointerState::Hovering, 0.5f * 1.12f, 0},
                           Row{"held", {400, 660}, render::PointerState::Held, 0.5f * 0.78f, 2},
                           Row{"beside it", {10, 10}, render::PointerState::Held, 0.5f, 0}}) {
        SCOPED_TRACE(row.name);
        // Built anew for each row, because ApplyPointerLook changes the list itself and one row's
        // shade and drop would carry into the next.
        render::DrawList list;
        render::BuildDrawList(s.scene, list);
        render::ApplyPointerLook(list, row.pointer, row.state);
        EXPECT_FLOAT_EQ(ItemOf(list, art).color.r, row.shade);
        EXPECT_FLOAT_EQ(ItemOf(list, art).box.centre.y, 640 + row.drop);
        EXPECT_FLOAT_EQ(ItemOf(list, caption).box.centre.y, 640 + row.drop);
        EXPECT_FLOAT_EQ(ItemOf(list, other).box.centre.y, 340) << "what is not under the pointer stays";
        EXPECT_FLOAT_EQ(list.hits.front().box.centre.y, 640);
    }
}

}  // namespace
