// The world map is made hidden; shown by hand, its tabs and popup buttons do what their names say.
#include <gtest/gtest.h>

#include <string>

#include "state/cls_data.h"
#include "support/game_fixture.h"

namespace {

// Find does not return hidden objects, so Map walks the children of UIRoot to reach the map while
// it is still inactive. Shown does use Find, and so tells whether a part is visible.
struct WorldMap : GameFixture {
    engine::GameObject& Map() {
        for (const auto& child : Find("UIRoot").Children())
            if (child->Name() == "WorldMap") return *child;
        throw std::runtime_error("no world map");
    }
    bool Shown(const std::string& name) { return Scene().Find("WorldMap/" + name) != nullptr; }
};

TEST_F(WorldMap, HiddenUntilShownThenEachTabShowsItsMapAlone) {
    StartGame();
    EXPECT_FALSE(Map().ActiveSelf());
    // The tab is hidden along with its parent.
    EXPECT_EQ(Scene().Find("SprMapMenu01"), nullptr);
    Map().SetActive(true);
    EXPECT_TRUE(Shown("Map01"));
    // Ends on tab 1, the map shown at first, so it has to come back after being hidden.
    for (int tab : {3, 5, 1}) {
        SCOPED_TRACE(tab);
        Tap("SprMapMenu0" + std::to_string(tab));
        // Checks all five maps after each tap, so one left visible from the tab before fails.
        for (int map = 1; map <= 5; ++map) EXPECT_EQ(Shown("Map0" + std::to_string(map)), map == tab);
    }
}

TEST_F(WorldMap, EachPopupButtonDoesWhatItsNameSays) {
    StartGame();
    Map().SetActive(true);
    // Searches the children directly because the popups start hidden. The return type is written
    // out since a deduced one would drop the reference.
    auto popup = [&](const std::string& name) -> engine::GameObject& {
        for (const auto& child : Map().Children())
            if (child->Name() == name) return *child;
        throw std::runtime_error("no " + name);
    };
    popup("ObjPop01").SetActive(true);
    // Lowered by hand, so that the cancel button is seen to raise it.
    ClsData::G_BattleFlag = false;
    Tap("SprMapPopupCancel");
    EXPECT_TRUE(ClsData::G_BattleFlag);
    EXPECT_FALSE(Shown("ObjPop01"));
    // The cancel button closed the popup, so it is shown again for the OK button.
    popup("ObjPop01").SetActive(true);
    Tap("SprMapPopupOK");
    EXPECT_FALSE(Shown("ObjPop01"));

    for (const char* name : {"02", "03"}) {
        SCOPED_TRACE(name);
        // Read anew in each round, because the button of the round before has already raised the
        // floor by one.
        const int floor = ClsData::PlayBattleInfo.G_CurrFloor;
        popup(std::string("ObjPop") + name).SetActive(true);
        Tap(std::string("SprMapPopup") + name);
        EXPECT_EQ(ClsData::PlayBattleInfo.G_CurrFloor, floor + 1) << "the next floor";
        EXPECT_FALSE(Shown(std::string("ObjPop") + name));
    }

    popup("ObjPop04").SetActive(true);
    Tap("SprMapPopup04OK");
    // The popup must still be open here, or the cancel tap below would have nothing to press.
    EXPECT_TRUE(Shown("ObjPop04")) << "its OK does nothing";
    Tap("SprMapPopup04Cancel");
    EXPECT_FALSE(Shown("ObjPop04"));
}

}  // namespace
