// The desktop's keys and the window's title, as the window hands them to the game.
#include "app/desktop_keys.h"

#include <gtest/gtest.h>

#include "platform/ui/label.h"
#include "state/cls_data.h"
#include "support/game_fixture.h"

namespace {

struct DesktopKeys : GameFixture {
    bool Shown(const char* name) { return Scene().Find(name) != nullptr; }
    // A cell holding 0 is empty; any other value counts as one unit, whatever its rank.
    int Units() {
        int units = 0;
        for (const int cell : ClsData::gridUse) units += cell != 0;
        return units;
    }
};

TEST_F(DesktopKeys, EscapeAsksToQuitAndClosesTheOpenPopup) {
    StartGame();
    PressDesktopKey(Scene(), "Escape");
    EXPECT_TRUE(Shown("_PanQuit"));
    EXPECT_EQ(Find("lblmsg").GetBehaviour<ui::Label>()->text, "Would you like to end the game?");
    PressDesktopKey(Scene(), "Escape");
    EXPECT_FALSE(Shown("_PanQuit"));

    // This time the popup is opened by its button, so Escape has to close it however it was
    // opened.
    Tap("SprMenuQuit");
    PressDesktopKey(Scene(), "1");
    EXPECT_EQ(Units(), 1) << "a digit does not reach the board under a popup";
    PressDesktopKey(Scene(), "Escape");
    EXPECT_FALSE(Shown("_PanQuit"));
}

TEST_F(DesktopKeys, DigitsPressTheCreationButtonsOnlyWhileTheirPanelIsInFront) {
    StartGame();
    // The counts below build on the one unit a new game starts with.
    ASSERT_EQ(Units(), 1);
    PressDesktopKey(Scene(), "1");
    EXPECT_EQ(Units(), 2) << "1 places a free unit";
    PressDesktopKey(Scene(), "2");
    EXPECT_EQ(Units(), 3) << "2 buys one with red diamonds";
    Tap("SprMenuItem");
    PressDesktopKey(Scene(), "1");
    EXPECT_EQ(Units(), 3) << "the creation panel is away";
    // A second tap on the same button brings the creation panel back, so the next keys are ignored
    // because they have no binding and not because the panel is hidden.
    Tap("SprMenuItem");
    PressDesktopKey(Scene(), "9");
    PressDesktopKey(Scene(), "x");
    EXPECT_EQ(Units(), 3);
}

TEST_F(DesktopKeys, TheTitleShowsTheFloorOnceAGameRuns) {
    EXPECT_EQ(WindowCaption(), "Zibbet Defense");
    StartGame();
    EXPECT_EQ(WindowCaption(), "Zibbet Defense - Wave 1");
    // Floor and language are set directly; the caption must follow them at its next call, without
    // a new start.
    ClsData::PlayBattleInfo.G_CurrFloor = 12;
    ClsData::PlaySetting.LangSelect = 1;
    EXPECT_EQ(WindowCaption(), "Zibbet Defense - 12층");
}

TEST_F(DesktopKeys, EscapeClosesTheCloudPopupAndTheLeaderboardInsteadOfStackingTheQuitPopup) {
    StartGame();
    RunSeconds(2);  // past the sign-in
    Tap("SprMenuSet");
    Tap("SprCloudSave");
    PressDesktopKey(Scene(), "Escape");
    EXPECT_FALSE(Shown("PopUpCloud"));
    EXPECT_FALSE(Shown("_PanQuit"));
    EXPECT_EQ(ClsData::G_CloudFlag, 0);

    Tap("SprLeaderBoard");
    RunSeconds(1);
    // Without this check the later one, that the close button is gone, would also pass if the
    // board had never opened.
    ASSERT_TRUE(Shown("BtnLeaderBoardClose"));
    PressDesktopKey(Scene(), "Escape");
    EXPECT_FALSE(Shown("BtnLeaderBoardClose"));
    EXPECT_FALSE(Shown("_PanQuit"));
    PressDesktopKey(Scene(), "Escape");
    EXPECT_TRUE(Shown("_PanQuit")) << "with nothing open, Esc asks to quit";
}

TEST_F(DesktopKeys, LettersTypeIntoTheOpenCodeEntryOnly) {
    StartGame();
    PressDesktopKey(Scene(), "1");
    // Two units are on the board before the entry opens; the check after the digit relies on this
    // count.
    ASSERT_EQ(Units(), 2);
    Tap("SprMenuSet");
    Tap("SprEnterCode");
    // Traced through: B is taken, A and the small c are dropped, Z and D are taken, Backspace
    // removes the D, and F takes its place, which leaves BZF and five open places.
    for (const char* key : {"B", "A", "c", "Z", "D", "Backspace", "F"}) PressDesktopKey(Scene(), key);
    EXPECT_EQ(Find("LblEnteredCode").GetBehaviour<ui::Label>()->text, "BZF_ - ____")
        << "letters outside the code's alphabet do nothing; keys arrive in capitals";
    // With three of eight letters entered, Return gives a message and the entry stays open, as the
    // next key presses need.
    PressDesktopKey(Scene(), "Return");
    EXPECT_EQ(Find("LblEnterMsg").GetBehaviour<ui::Label>()->text, "The code has 8 letters.");
    PressDesktopKey(Scene(), "1");
    EXPECT_EQ(Units(), 2) << "a digit does not reach the board under the entry";
    PressDesktopKey(Scene(), "Escape");
    EXPECT_FALSE(Shown("PopUpEnterCode"));
    // Once the entry is closed, a letter of its alphabet must not open it again.
    PressDesktopKey(Scene(), "B");
    EXPECT_FALSE(Shown("PopUpEnterCode"));
}

}  // namespace
