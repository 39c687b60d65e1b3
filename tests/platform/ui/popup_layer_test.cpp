/*
 * Builds a scene with a button underneath two modal popups and a banner, then asks the hit test
 * which object a click reaches. Adding a popup to the layer hides it; ShowPanel brings it in or
 * puts it away, and the layer's blocker is active while at least one modal popup is shown. Clicks
 * run through a freshly built draw list, so they reflect the current state.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/render/draw_list.h"
#include "platform/ui/panel.h"
#include "platform/ui/popup_layer.h"
#include "platform/ui/show_panel.h"
#include "platform/ui/sprite.h"
#include "platform/ui/tappable.h"
#include "support/ui_scene.h"

namespace {

// Members are initialised top to bottom and build the scene as they go: layerObject must exist
// before layer, and layer before the popups, since Frame parents to layerObject and the popups are
// added to layer.
struct PopupScene : UiScene {
    engine::GameObject& under = Under();
    engine::GameObject& layerObject = Add("Popups", 0, 0);
    ui::PopupLayer& layer = layerObject.AddBehaviour<ui::PopupLayer>();
    engine::GameObject& first = Modal("_PanQuit", "BtnQuitOK");
    engine::GameObject& second = Modal("PopUpMsg", "BtnMsgOK");
    engine::GameObject& banner = layer.Add(Frame("_PanStartWave", 500, 300), ui::PopupLayer::Kind::NotModal);

    engine::GameObject& Under() {
        auto& button = Add("SprBtnUnder", 0, 0);
        button.AddBehaviour<ui::Sprite>(100, 100, "Button");
        button.AddBehaviour<ui::Tappable>(nullptr);
        return button;
    }

    engine::GameObject& Frame(const std::string& name, float w, float h) {
        auto& popup = Add(name, 0, 0, &layerObject);
        popup.AddBehaviour<ui::Panel>(w, h);
        return popup;
    }

    engine::GameObject& Modal(const std::string& name, const std::string& button) {
        auto& popup = Frame(name, 400, 300);
        // The button sits 100 right and 100 below the popup's centre. Virtual y grows downwards,
        // so with the centre at (360, 640) it is clicked at (460, 740).
        auto& ok = Add(button, 100, -100, &popup);
        ok.AddBehaviour<ui::Sprite>(100, 60, "Button");
        ok.AddBehaviour<ui::Tappable>(nullptr);
        return layer.Add(popup, ui::PopupLayer::Kind::Modal);
    }

    // The name of what a click at a virtual pixel reaches, "" for nothing.
    std::string ClickAt(float x, float y) {
        render::DrawList drawn;
        render::BuildDrawList(scene, drawn);
        engine::GameObject* target = render::FindTapTarget(drawn, {x, y});
        return target != nullptr ? target->Name() : "";
    }
};

TEST(PopupLayer, AShownModalPopupBlocksWhatLiesBelowAndABannerBlocksNothing) {
    PopupScene s;
    for (engine::GameObject* popup : {&s.first, &s.second, &s.banner}) {
        EXPECT_FALSE(popup->ActiveSelf()) << popup->Name() << " is put away when added";
        EXPECT_FLOAT_EQ(popup->Position().x, 3) << popup->Name();
    }
    EXPECT_FALSE(s.layer.Blocking());
    EXPECT_EQ(s.ClickAt(360, 640), "SprBtnUnder");

    ui::ShowPanel(s.banner, true);
    EXPECT_FLOAT_EQ(s.banner.Position().x, 0);
    EXPECT_FALSE(s.layer.Blocking());
    EXPECT_EQ(s.ClickAt(360, 640), "SprBtnUnder") << "through the banner's frame";

    ui::ShowPanel(s.first, true);
    EXPECT_TRUE(s.layer.Blocking());
    EXPECT_TRUE(s.layer.Blocker().ActiveSelf());
    EXPECT_EQ(s.ClickAt(360, 640), "") << "the popup's frame covers the button";
    // The 400 x 300 frame centred at (360, 640) spans x 160 to 560, so (60, 100) lies outside it.
    EXPECT_EQ(s.ClickAt(60, 100), "") << "the blocking panel covers the rest of the screen";
    EXPECT_EQ(s.ClickAt(460, 740), "BtnQuitOK");

    ui::ShowPanel(s.second, true);
    // The first is hidden after the second is shown, so one popup closing must not release the
    // block held by the other.
    ui::ShowPanel(s.first, false);
    EXPECT_TRUE(s.layer.Blocking()) << "one modal popup is still shown";
    EXPECT_EQ(s.ClickAt(460, 740), "BtnMsgOK");
    ui::ShowPanel(s.second, false);
    EXPECT_FALSE(s.layer.Blocker().ActiveSelf());
    EXPECT_FLOAT_EQ(s.second.Position().x, 3);
    EXPECT_EQ(s.ClickAt(360, 640), "SprBtnUnder");
}

TEST(PopupLayer, OnlyItsOwnChildrenArePopups) {
    PopupScene s;
    EXPECT_THROW(s.layer.Add(s.root, ui::PopupLayer::Kind::Modal), std::logic_error);
}

}  // namespace
