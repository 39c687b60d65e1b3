/*
 * Builds small scenes from named objects and checks which of them a tap at a given pixel reaches.
 * The first two tests flatten a scene with BuildDrawList and then query that list, so the list has
 * to be built again after the scene changes. The third asks an object directly whether its
 * behaviours listen to taps. The last goes through TapObject and ClickAt, which deliver the tap as
 * well as find its target, and counts what arrives in TapHandler. Scene positions are pixels from
 * the screen's centre with y upwards, while tap points count from the top left with y downwards.
 */
#include <gtest/gtest.h>

#include "platform/engine/trigger_body.h"
#include "platform/render/draw_list.h"
#include "platform/render/tap_dispatch.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "platform/ui/scroll_grid.h"
#include "platform/ui/sprite.h"
#include "platform/ui/tappable.h"
#include "platform/ui/toggle.h"
#include "support/ui_scene.h"

namespace {

// A game behaviour with its own tap hook, as a unit has.
struct TapHandler : engine::Behaviour {
    int taps = 0;
    void OnTap() override { ++taps; }
    // This answer lets the tap through: Undeclared has the same OnTap but leaves this out, and its
    // counter stays at 0.
    bool HandlesTaps() const override { return true; }
};

// Overrides something unrelated to taps, so the object holding it must still count as one that
// does not listen.
struct Quiet : engine::Behaviour {
    void Update() override {}
};

// Has a tap hook but does not declare that it handles taps, so no tap reaches it.
struct Undeclared : engine::Behaviour {
    int taps = 0;
    void OnTap() override { ++taps; }
};

// An object at (x, y) under the root is tapped at (360 + x, 640 - y): the unit at (-150, 0) gives
// {210, 640}. Objects added later lie above earlier ones here, and children above their parent,
// which is why the order of the Add calls matters.
TEST(HitTest, TapsReachTheTopmostTappableObject) {
    UiScene s;
    s.Add("Floor", 0, 0).AddBehaviour<ui::Sprite>(600, 600, "Tile");  // decoration, lets taps through
    auto& unit = s.Add("NemoUnit00", -150, 0);
    unit.AddBehaviour<TapHandler>();
    unit.AddBehaviour<engine::TriggerBody>(50, 50);
    s.Add("SprNemoSq", 0, 0, &unit).AddBehaviour<ui::Sprite>(100, 100, "RankNemo01_Clear");
    auto& button = s.Add("SprBtn", 150, 0);
    button.AddBehaviour<ui::Sprite>(100, 100, "Button");
    button.AddBehaviour<ui::Tappable>(nullptr);
    s.Add("LblPrice", 0, 0, &button).AddBehaviour<ui::Label>(100, 30).text = "10";
    // Has the same place and size as SprBtn and is added after it, so it would take the taps at
    // {545, 600} if inactive objects were not left out.
    auto& hidden = s.Add("Hidden", 150, 0);
    hidden.AddBehaviour<ui::Sprite>(100, 100, "Button");
    hidden.AddBehaviour<ui::Tappable>(nullptr);
    hidden.SetActive(false);
    s.Add("Note", -150, 0).AddBehaviour<ui::Label>(100, 100).text = "over the unit";
    auto& toggle = s.Add("ToggleMusicBGM", 0, 200);
    toggle.AddBehaviour<ui::Toggle>(100, 50);
    // Its centre is at {260, 890}, inside the popup's panel, which spans 160 to 560 across and 790
    // to 990 down.
    auto& under = s.Add("UnderPopup", -100, -250);
    under.AddBehaviour<ui::Sprite>(80, 80, "Button");
    under.AddBehaviour<ui::Tappable>(nullptr);
    // A popup: its panel keeps taps from the button below it, its own button takes them.
    auto& popup = s.Add("_PanPop", 0, -250);
    popup.AddBehaviour<ui::Panel>(400, 200);
    auto& ok = s.Add("BtnOK", 100, 0, &popup);
    ok.AddBehaviour<ui::Sprite>(80, 80, "Button");
    ok.AddBehaviour<ui::Tappable>(nullptr);

    render::DrawList list;
    render::BuildDrawList(s.scene, list);
    struct Row {
        const char* name;
        render::Point at;
        const char* want;  // null: the tap goes nowhere
    };
    const Row rows[] = {
        {"the unit, through its sprite and the label above it", {210, 640}, "NemoUnit00"},
        {"the button, through its own label", {510, 640}, "SprBtn"},
        {"the hidden button is skipped", {545, 600}, "SprBtn"},
        {"decoration only", {360, 500}, nullptr},
        {"a toggle", {360, 440}, "ToggleMusicBGM"},
        {"the popup's button", {460, 890}, "BtnOK"},
        {"the popup's frame over another button", {260, 890}, nullptr},
        {"outside everything", {20, 20}, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        engine::GameObject* hit = render::FindTapTarget(list, row.at);
        if (row.want == nullptr) {
            // The streamed text is evaluated only when the expectation fails, and then hit is not
            // null, so the call to Name() has an object.
            EXPECT_EQ(hit, nullptr) << hit->Name();
        } else {
            // ASSERT rather than EXPECT, because the next line dereferences hit; a failure ends
            // the test and leaves out the remaining rows.
            ASSERT_NE(hit, nullptr);
            EXPECT_EQ(hit->Name(), row.want);
        }
    }
}

TEST(HitTest, TurnedAndClippedWidgets) {
    UiScene s;
    auto& turned = s.Add("Turned", 0, 0);
    // A point 100 pixels along the sprite's axis lies at (100 cos 60, 100 sin 60) = (50, 86.6)
    // from its centre. The sprite is only 20 thick, so the mirrored and the flat point, both 86.6
    // away from the axis, miss it.
    turned.localRotation = 60;
    turned.AddBehaviour<ui::Sprite>(300, 20, "Arrow");
    turned.AddBehaviour<ui::Tappable>(nullptr);
    auto& grid = s.Add("LstItemData", 0, -400);
    auto& scroll = grid.AddBehaviour<ui::ScrollGrid>(200, 100, 200, 100, 1);
    for (int i = 0; i < 3; ++i) {
        auto& row = s.Add(std::to_string(i), 0, 0, &grid);
        row.AddBehaviour<ui::Sprite>(200, 100, "Button");
        row.AddBehaviour<ui::Tappable>(nullptr);
    }
    // Lays out the rows, which were all added at (0, 0); without it they would not stand one below
    // another.
    scroll.Reposition();

    render::DrawList list;
    render::BuildDrawList(s.scene, list);
    auto name = [&](render::Point p) {
        engine::GameObject* hit = render::FindTapTarget(list, p);
        return hit != nullptr ? hit->Name() : std::string("-");
    };
    EXPECT_EQ(name({360 + 50, 640 - 86.6f}), "Turned") << "along its length, turned up to the right";
    EXPECT_EQ(name({360 - 50, 640 + 86.6f}), "Turned") << "and down to the left";
    EXPECT_EQ(name({360 + 50, 640 + 86.6f}), "-") << "not mirrored";
    EXPECT_EQ(name({360 + 100, 640}), "-") << "not flat";
    EXPECT_EQ(name({360, 1040}), "0") << "the first row shows in the grid";
    // The view is 100 high around y = 1040 and ends at 1090. The second row spans 1090 to 1190, so
    // y = 1120 is on the row but outside the view.
    EXPECT_EQ(name({360, 1040 + 80}), "-") << "the second row lies below the grid's clip";
    EXPECT_EQ(render::FindScrollGrid(list, {300, 1040}), &scroll) << "a drag on a row scrolls its grid";
    EXPECT_EQ(render::FindScrollGrid(list, {360, 640}), nullptr);

    scroll.ScrollBy(100);
    // Scrolling moves the rows, so the list is rebuilt; the lambda holds it by reference and sees
    // the new contents.
    render::BuildDrawList(s.scene, list);
    EXPECT_EQ(name({360, 1040}), "1") << "scrolled by one row";
}

TEST(HitTest, WhichBehavioursListenToTaps) {
    UiScene s;
    struct Row {
        const char* name;
        bool taps;
        // A plain function pointer is enough, since the lambdas in the table capture nothing.
        void (*add)(engine::GameObject&);
    };
    const Row rows[] = {
        {"sprite", false, [](engine::GameObject& o) { o.AddBehaviour<ui::Sprite>(1, 1, "Tile"); }},
        {"label", false, [](engine::GameObject& o) { o.AddBehaviour<ui::Label>(1, 1); }},
        {"trigger body", false, [](engine::GameObject& o) { o.AddBehaviour<engine::TriggerBody>(1, 1); }},
        {"a behaviour without a tap hook", false, [](engine::GameObject& o) { o.AddBehaviour<Quiet>(); }},
        {"tappable", true, [](engine::GameObject& o) { o.AddBehaviour<ui::Tappable>(nullptr); }},
        {"toggle", true, [](engine::GameObject& o) { o.AddBehaviour<ui::Toggle>(1, 1); }},
        {"own tap hook", true, [](engine::GameObject& o) { o.AddBehaviour<TapHandler>(); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        engine::GameObject& object = s.Add(row.name, 0, 0);
        row.add(object);
        // Asks the object alone, without a draw list, so it does not matter that the rows' objects
        // all share one place.
        EXPECT_EQ(render::HandlesTaps(object), row.taps);
    }
}

TEST(TapDispatch, AnObjectIsTappedOnlyIfAClickAtItsCentreWouldReachIt) {
    UiScene s;
    // Returns the handler rather than the object: the test reads its counter later and gets back
    // to the object through Object().
    auto button = [&](const char* name, float x, float y,
                      engine::GameObject* parent = nullptr) -> TapHandler& {
        auto& object = s.Add(name, x, y, parent);
        object.AddBehaviour<ui::Sprite>(100, 80, "Button");
        return object.AddBehaviour<TapHandler>();
    };
    auto& free = button("BtnFree", -200, 400);
    // Shares its object with a TapHandler, so taps do reach the object and this counter shows that
    // they are handed out per behaviour.
    auto& undeclared = free.Object().AddBehaviour<Undeclared>();
    auto& caption = s.Add("LblFree", 0, 0, &free.Object());
    caption.AddBehaviour<ui::Label>(80, 30).text = "Go";
    auto& under = button("BtnUnder", 200, 400);
    // Covers 180 to 280 across, so it lies over BtnUnder's centre at 200 though not over its left
    // part. A tap at the centre is what counts.
    button("BtnOver", 230, 400);
    auto& belowPopup = button("BtnBelowPopup", 0, 0);
    auto& popup = s.Add("_PanPopOffline", 0, 0);
    popup.AddBehaviour<ui::Panel>(400, 300);
    // Relative to the popup and inside its 400 x 300 panel, but clear of the panel's centre, so
    // BtnBelowPopup is covered by the panel and not by this button.
    auto& ok = button("BtnOfflineCancel", 100, -100, &popup);
    // Three world units to the right, while the screen's edge is 0.5625 units from its centre.
    auto& putAway = button("BtnPutAway", 3 * render::kPixelsPerUnit, 0);
    auto& hidden = button("BtnHidden", -200, -400);
    hidden.Object().SetActive(false);
    auto& decoration = s.Add("SprDecoration", 200, -400);
    decoration.AddBehaviour<ui::Sprite>(100, 100, "Tile");
    auto& empty = s.Add("Empty", 0, 500);
    auto& grid = s.Add("LstItemData", -200, -200);
    auto& scroll = grid.AddBehaviour<ui::ScrollGrid>(200, 100, 200, 100, 1);
    auto& shownRow = button("0", 0, 0, &grid);
    // Laid out one row below the first, with its centre at y = -300, while the grid's view ends at
    // -250.
    auto& clippedRow = button("1", 0, 0, &grid);
    scroll.Reposition();

    struct Row {
        engine::GameObject* object;
        const char* error;  // empty: the tap arrives
    };
    const Row rows[] = {
        {&free.Object(), ""},
        {&caption, ""},  // the click lands on the button under its caption
        {&ok.Object(), ""},
        {&shownRow.Object(), ""},
        {&under.Object(), "\"BtnUnder\" is covered by \"BtnOver\""},
        {&belowPopup.Object(), "\"BtnBelowPopup\" is covered by \"_PanPopOffline\""},
        {&putAway.Object(), "\"BtnPutAway\" is off screen"},
        {&hidden.Object(), "\"BtnHidden\" is hidden"},
        {&decoration, "\"SprDecoration\" does not take taps"},
        {&empty, "\"Empty\" has no widget to tap"},
        {&clippedRow.Object(), "\"1\" is outside its list's view"},
    };
    // Handed over without being built here: TapObject and ClickAt get the scene too.
    render::DrawList list;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.object->Name());
        EXPECT_EQ(render::TapObject(s.scene, list, *row.object), row.error);
    }
    // One tap came from the button's own row and one from its caption's row.
    EXPECT_EQ(free.taps, 2);
    EXPECT_EQ(undeclared.taps, 0) << "a behaviour that does not declare taps gets none";
    EXPECT_EQ(ok.taps + shownRow.taps, 2);
    // A refused tap must reach no handler, not merely return an error.
    EXPECT_EQ(under.taps + belowPopup.taps + putAway.taps + hidden.taps + clippedRow.taps, 0);
    EXPECT_EQ(render::ClickAt(s.scene, list, {360 - 200, 640 - 400}), &free.Object()) << "the window's path";
    EXPECT_EQ(free.taps, 3);
}

}  // namespace
