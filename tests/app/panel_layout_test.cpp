// The screen's layout where long texts and panels meet other widgets, as drawn.
#include <gtest/gtest.h>

#include <string>

#include "platform/render/draw_list.h"
#include "support/game_fixture.h"

namespace {

bool Overlap(const render::Rect& a, const render::Rect& b) {
    return render::Intersect(a, b).w > 0 && render::Intersect(a, b).h > 0;
}

bool Inside(const render::Rect& inner, const render::Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

std::string Show(const render::Rect& r) {
    return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.w) + " x " +
           std::to_string(r.h) + ")";
}

struct PanelLayout : GameFixture {
    // Where the object's widget is drawn, in virtual pixels; empty when it is not drawn.
    render::Rect DrawnBox(const std::string& name) {
        render::DrawList list;
        render::BuildDrawList(Scene(), list);
        const engine::GameObject& object = Find(name);
        for (const render::HitArea& hit : list.hits)
            if (hit.owner == &object)
                return {hit.box.centre.x - hit.box.width / 2, hit.box.centre.y - hit.box.height / 2,
                        hit.box.width, hit.box.height};
        return {};
    }
};

TEST_F(PanelLayout, TheButtonsAboveTheBoardStayClearOfTheHelpPanelAndItsTextsStayInIt) {
    StartGame();
    Tap("SprHelp");
    const render::Rect frame = DrawnBox("PanHelpFrame");
    ASSERT_GT(frame.h, 0);
    for (const char* button : {"SprMenuSet", "SprHelp", "SprMenuQuit", "ClsGameAuto/SprIcon"}) {
        SCOPED_TRACE(button);
        const render::Rect box = DrawnBox(button);
        ASSERT_GT(box.h, 0) << "drawn";
        EXPECT_FALSE(Overlap(box, frame)) << Show(box) << " shares room with the panel " << Show(frame);
    }
    for (const char* text : {"LblHelpTitle", "lbl1/0", "lbl1/5"}) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(Inside(DrawnBox(text), frame)) << Show(DrawnBox(text)) << " in " << Show(frame);
    }
    Tap("SprHelp");
    EXPECT_EQ(Find("_PanPlay").Position().x, 0) << "the help button still takes its tap and ends help";
}

}  // namespace
