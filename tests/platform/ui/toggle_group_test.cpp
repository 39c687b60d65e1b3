/*
 * Drives toggles through taps in a scene and through direct calls, and checks which of them are on
 * and what their listeners hear. The fixture builds four toggles in one group on one panel, and
 * each writes its changes to a common log, so a test can check the order of events as well as the
 * final states. The last test leaves the fixture aside and destroys a toggle and then the group,
 * to show that neither keeps hold of the other.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/scene.h"
#include "platform/ui/toggle.h"
#include "platform/ui/toggle_group.h"

namespace {

// The four language toggles of a settings panel, each telling a shared log what it heard.
struct Languages : ::testing::Test {
    // Members are initialised in the order they are declared: Make uses the panel, the group and
    // the log, so these must stay above the toggles.
    engine::Scene scene;
    engine::GameObject& panel = scene.Create("_PanBaseSet");
    ui::ToggleGroup& group = panel.AddBehaviour<ui::ToggleGroup>();
    std::vector<std::string> heard;
    ui::Toggle& k = Make("ToggleLangK");
    ui::Toggle& e = Make("ToggleLangE");
    ui::Toggle& c = Make("ToggleLangC");
    ui::Toggle& j = Make("ToggleLangJ");

    ui::Toggle& Make(const std::string& name) {
        auto& toggle = panel.CreateChild(name).AddBehaviour<ui::Toggle>(120, 60);
        // The name is captured by value because the parameter is gone by the time the toggle calls
        // back.
        toggle.OnChanged([this, name](bool on) { heard.push_back(name + (on ? " on" : " off")); });
        toggle.SetGroup(&group);
        return toggle;
    }
    std::vector<bool> States() const { return {k.IsOn(), e.IsOn(), c.IsOn(), j.IsOn()}; }
    void Tap(ui::Toggle& toggle) { scene.Tap(toggle.Object()); }
};

TEST_F(Languages, SwitchingOneOnSwitchesTheOthersOffAndEachHearsOfIt) {
    e.SetWithoutNotify(true);
    EXPECT_TRUE(heard.empty());

    k.Set(true);
    EXPECT_EQ(States(), (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(heard, (std::vector<std::string>{"ToggleLangE off", "ToggleLangK on"})) << "the new one last";
    EXPECT_EQ(group.ActiveToggle(), &k);

    heard.clear();
    Tap(j);
    EXPECT_EQ(States(), (std::vector<bool>{false, false, false, true}));
    EXPECT_EQ(heard, (std::vector<std::string>{"ToggleLangK off", "ToggleLangJ on"}));

    heard.clear();
    // The group does not allow switching off here, so a tap on the toggle that is on changes
    // nothing, while Set(false) below still works.
    Tap(j);
    EXPECT_TRUE(j.IsOn()) << "a tap on the chosen one keeps a language chosen";
    EXPECT_TRUE(heard.empty());
    j.Set(false);
    EXPECT_EQ(States(), (std::vector<bool>{false, false, false, false})) << "code may switch it off";
    EXPECT_EQ(heard, std::vector<std::string>{"ToggleLangJ off"});
}

TEST_F(Languages, SettingWithoutNotificationIsSilentForTheWholeGroup) {
    c.Set(true);
    heard.clear();
    k.SetWithoutNotify(true);
    EXPECT_EQ(States(), (std::vector<bool>{true, false, false, false}));
    EXPECT_TRUE(heard.empty());
    k.SetWithoutNotify(true);
    k.Set(true);
    EXPECT_TRUE(heard.empty()) << "no change, nothing to hear";
}

TEST_F(Languages, GroupsKeepTheirOwnToggles) {
    auto& music = panel.CreateChild("ToggleMusicBGM").AddBehaviour<ui::Toggle>(120, 60);
    music.Set(true);
    e.Set(true);
    EXPECT_TRUE(music.IsOn()) << "outside the group";

    c.Set(true);
    // c leaves while it is on, so k switches off only e.
    c.SetGroup(nullptr);
    k.Set(true);
    EXPECT_TRUE(c.IsOn()) << "left the group before";
    EXPECT_FALSE(e.IsOn());
    // Now c and e are both on, c outside the group and e inside it, which makes the joining below
    // a real conflict.
    e.Set(true);
    c.SetGroup(&group);
    EXPECT_TRUE(c.IsOn());
    EXPECT_FALSE(e.IsOn()) << "joining on switches the group's others off";

    group.allowSwitchOff = true;
    Tap(c);
    EXPECT_EQ(group.ActiveToggle(), nullptr);
}

TEST(ToggleGroup, EitherMayGoFirst) {
    engine::Scene scene;
    auto& a = scene.Create("A");
    auto& b = scene.Create("B");
    auto* group = &a.AddBehaviour<ui::ToggleGroup>();
    auto& first = b.AddBehaviour<ui::Toggle>(10, 10);
    first.SetGroup(group);
    {
        // The pointer lives in this block only, since detaching the object at its end destroys the
        // toggle.
        auto* second = &scene.Create("C").AddBehaviour<ui::Toggle>(10, 10);
        second->SetGroup(group);
        second->Set(true);
        EXPECT_EQ(group->Toggles().size(), 2u);
        scene.Root().DetachChild(second->Object());  // freed with its toggle
    }
    EXPECT_EQ(group->Toggles().size(), 1u);
    // The toggle outlives its group here, so Set must work with no group to tell.
    scene.Root().DetachChild(a);  // the group goes before its toggle
    first.Set(true);
    EXPECT_EQ(first.Group(), nullptr);
}

}  // namespace
