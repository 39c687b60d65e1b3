// The screen's layout where long texts and panels meet other widgets, as drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>

#include "platform/render/draw_list.h"
#include "platform/sdl/fonts.h"
#include "platform/sdl/offscreen.h"
#include "platform/ui/label.h"
#include "progression/cls_g_info.h"
#include "progression/cls_quest.h"
#include "progression/cls_quest_create.h"
#include "shell/cls_lang.h"
#include "state/cls_data.h"
#include "support/game_fixture.h"

namespace {

// The common part must have both width and height, so two rectangles that merely share an edge do
// not overlap.
bool Overlap(const render::Rect& a, const render::Rect& b) {
    return render::Intersect(a, b).w > 0 && render::Intersect(a, b).h > 0;
}

// Edges count as inside, so a rectangle lies inside itself.
bool Inside(const render::Rect& inner, const render::Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

// Takes the margin off all four sides, so the size falls by twice the margin: 100 wide shrunk by 4
// starts 4 further right and is 92 wide.
render::Rect Shrunk(const render::Rect& r, float by) {
    return {r.x + by, r.y + by, r.w - 2 * by, r.h - 2 * by};
}

// The smallest rectangle holding every pixel that differs between the two pictures; empty if none does.
render::Rect Changed(const render::Bitmap& a, const render::Bitmap& b) {
    // The bounds start inside out, so the first differing pixel sets all four, and x1 stays at -1
    // if there is none. Both pictures must have the same size, because b is read at a's
    // coordinates.
    int x0 = a.Width(), y0 = a.Height(), x1 = -1, y1 = -1;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x) {
            const render::Rgba p = a.At(x, y);
            const render::Rgba q = b.At(x, y);
            // The three colour differences are added up, and alpha is ignored. A pixel off by 8, 8
            // and 7 makes 23 and is passed over; 8, 8 and 8 makes 24 and counts. Very faint edges
            // therefore do not widen the box.
            if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) < 24) continue;
            x0 = std::min(x0, x);
            y0 = std::min(y0, y);
            x1 = std::max(x1, x);
            y1 = std::max(y1, y);
        }
    if (x1 < 0) return {};
    // The bounds are inclusive, hence the + 1: a single changed pixel at x 5 gives a width of 1.
    return {float(x0), float(y0), float(x1 - x0 + 1), float(y1 - y0 + 1)};
}

// A stream, not a chain of string sums: GCC 12 warns wrongly about those when it optimises.
std::string Show(const render::Rect& r) {
    std::ostringstream out;
    out << '(' << r.x << ", " << r.y << ", " << r.w << " x " << r.h << ')';
    return out.str();
}

// Offers two measures of a widget. DrawnBox takes the box from the draw list's hit areas, whatever
// is painted in it, while Ink finds the pixels a label's text really covers. A long text can pass
// the first and fail the second, so the tests use Ink for texts that may outgrow their place.
struct PanelLayout : GameFixture {
    // Where the object's widget is drawn, in virtual pixels; empty when it is not drawn.
    render::Rect DrawnBox(const std::string& name) {
        // The list is built afresh on each call, so it shows the scene as it is now. Hit areas are
        // matched by the object's address and carry a centre, which is turned into a corner:
        // centre 100 with width 40 starts at 80.
        render::DrawList list;
        render::BuildDrawList(Scene(), list);
        const engine::GameObject& object = Find(name);
        for (const render::HitArea& hit : list.hits)
            if (hit.owner == &object)
                return {hit.box.centre.x - hit.box.width / 2, hit.box.centre.y - hit.box.height / 2,
                        hit.box.width, hit.box.height};
        return {};
    }
    // Where the label's text lands on screen: what changes when it goes.
    render::Rect Ink(ui::Label& label) {
        // The scene is drawn twice, with the text and without it, and no frame runs in between, so
        // the text is what differs. The label belongs to the live scene, so its text must be put
        // back before returning; the second picture is already drawn by then.
        sdl::Offscreen canvas(sdl::Drawing::Direct);
        EXPECT_EQ(canvas.Error(), "");
        canvas.Draw(Scene());
        const render::Bitmap with = canvas.Pixels();
        const std::string text = label.text;
        label.text.clear();
        canvas.Draw(Scene());
        label.text = text;
        return Changed(with, canvas.Pixels());
    }
    // The object must carry a label, since the result is dereferenced unchecked.
    ui::Label& LabelOf(const std::string& name) { return *Find(name).GetBehaviour<ui::Label>(); }
};

TEST_F(PanelLayout, TheButtonsAboveTheBoardStayClearOfTheHelpPanelAndItsTextsStayInIt) {
    StartGame();
    Tap("SprHelp");
    const render::Rect frame = DrawnBox("PanHelpFrame");
    // An object that is not drawn gives an empty rectangle, which overlaps nothing. Without this
    // check, and the one on each button, the test would pass on an empty screen.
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

TEST_F(PanelLayout, TheLongestQuestProgressStaysInItsRowClearOfTheRowsOtherParts) {
    if (!sdl::Fonts::Available()) GTEST_SKIP() << "no NanumGothic: text is not drawn";
    StartGame();
    Tap("SprMenuQuest");
    ClsQuest& row = *ClsQuestCreate::instance->LstQuestScript.at(0);
    // Inside the row's gold edge.
    const render::Rect inside = Shrunk(DrawnBox("LstQuestData/0"), 4);
    // The target follows from the level: level 27 gives rank 36, the same as the best rank in that
    // row, so the same long name stands on both sides. Level 23 gives rank 32 against a best of
    // 24.
    const struct {
        const char* name;
        int lang;
        int rank;
        int level;  // the target is rank level + 9
    } cases[] = {
        {"the longest English name on both sides", 0, 36, 27},
        {"two long English names", 0, 24, 23},
        {"Korean", 1, 36, 27},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ClsData::PlaySetting.LangSelect = c.lang;
        // The language is set before SetQuestfirst rewrites the row, so the progress measured
        // below is in the language of the case.
        ClsLang::instance->SetL();
        ClsData::PlayGameInfo.G_MaxRank = c.rank;
        ClsQuestCreate::instance->LstQuestData.at(0).Level = c.level;
        ClsQuestCreate::instance->SetQuestfirst();
        // Puts the text that was measured into any failure message.
        SCOPED_TRACE(row.LblCond->text);
        const render::Rect progress = Ink(*row.LblCond);
        ASSERT_GT(progress.h, 0) << "drawn";
        EXPECT_TRUE(Inside(progress, inside)) << Show(progress) << " in " << Show(inside);
        for (const char* part : {"LblTitle", "LblLevelCaption", "LblLevel", "LblRewardTitle", "LblReward"}) {
            const render::Rect other = Ink(LabelOf(std::string("LstQuestData/0/") + part));
            EXPECT_FALSE(Overlap(progress, other)) << part << " " << Show(other);
        }
        // These parts are pictures without a text to clear, so their whole box counts instead of
        // their ink.
        for (const char* part : {"IconReward_", "SprQuest"}) {
            const render::Rect other = DrawnBox(std::string("LstQuestData/0/") + part);
            EXPECT_FALSE(Overlap(progress, other)) << part << " " << Show(other);
        }
    }
}

TEST_F(PanelLayout, AnyPurseKeepsToOneLineInItsBoxClearOfTheButtonsBelow) {
    if (!sdl::Fonts::Available()) GTEST_SKIP() << "no NanumGothic: text is not drawn";
    StartGame();
    // Measured once, before the purse changes, so all the amounts are held to the same box.
    const render::Rect box = DrawnBox("LblMoney");
    const struct {
        const char* name;
        std::string amount;
        float tallestInk;  // of one line of digits at the size that fits: a second line would pass it
    } cases[] = {
        {"a new game's purse", "1000000", 26},
        {"60 digits", std::string(60, '9'), 12},
        {"the saved maximum of 1000 digits", std::string(1000, '9'), 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ClsData::PlayGameInfo.G_Money = BigInteger::Parse(c.amount);
        ClsGInfo::instance->SetLabel();
        const render::Rect money = Ink(LabelOf("LblMoney"));
        ASSERT_GT(money.h, 0) << "drawn";
        EXPECT_TRUE(Inside(money, box)) << Show(money) << " in " << Show(box);
        EXPECT_LE(money.h, c.tallestInk) << "one line " << Show(money);
        for (const char* other : {"LblRedDiaIcon", "ClsGameAuto/SprIcon"})
            EXPECT_FALSE(Overlap(money, DrawnBox(other))) << other;
        // The caption is measured by its ink, while the icons above are taken by their boxes.
        EXPECT_FALSE(Overlap(money, Ink(LabelOf("ClsGameAuto/LblAuto")))) << "the AUTO caption";
    }
    // The amount goes back from 1000 digits to the seven of a new game. The text must grow again:
    // the lower bound of 18 here and the upper bound of 26 in the first case enclose its normal
    // height.
    ClsData::PlayGameInfo.G_Money = BigInteger(1000000);
    ClsGInfo::instance->SetLabel();
    EXPECT_GE(Ink(LabelOf("LblMoney")).h, 18) << "a short amount keeps the label's size";
}

}  // namespace
