// The title screen through the scene: the logo's second, the start panel and its prompt, the screen's
// shape, the first-start settings write.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "persistence/save_files.h"
#include "shell/cls_logo.h"
#include "state/cls_data.h"
#include "support/game_fixture.h"

namespace {

// Shown treats a hidden object like an absent one, because Find returns null for both. Bytes reads
// in binary mode, so two versions of a file are compared byte for byte.
struct Title : GameFixture {
    bool Shown(const char* name) { return Scene().Find(name) != nullptr; }
    std::string Bytes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
};

TEST_F(Title, TheLogoStaysOneSecondThenTheStartPanelCanBeTapped) {
    RunFrames(1);
    EXPECT_TRUE(Shown("PanLogo"));
    EXPECT_FALSE(Shown("_PanStart"));
    // Tap throws when its target is hidden, so a test cannot press a button the player could not
    // reach.
    EXPECT_THROW(Tap("BtnStart"), std::runtime_error) << "hidden under the logo";
    // With the frame above this makes 60 frames, exactly 1.0 s; the 61st frame is the one that
    // swaps the logo for the start panel.
    RunFrames(59);  // 1.0 s: the second since the title started has not passed yet
    EXPECT_TRUE(Shown("PanLogo"));
    EXPECT_FALSE(Shown("_PanStart"));
    RunFrames(1);
    EXPECT_FALSE(Shown("PanLogo"));
    EXPECT_TRUE(Shown("_PanStart"));
    EXPECT_TRUE(Shown("_PanPopup")) << "the popup layer comes with the start panel";
    EXPECT_FALSE(Shown("_PanPlay")) << "the title hides the play panel";
    Tap("BtnStart");
    EXPECT_TRUE(Shown("_PanPlay")) << "the start tap shows it again";
    EXPECT_FALSE(Shown("_PanStart"));
    EXPECT_TRUE(ClsData::G_BattleFlag);
}

TEST_F(Title, ThePromptBlinksFromTheFirstSecond) {
    struct Row {
        double seconds;
        bool shown;
    };
    // Holds the time already run, so each row runs only the difference: 1.2 s first, then 0.4 s
    // each time.
    double at = 0;
    // The samples lie 0.4 s apart and fall in alternate phases, hidden first. The panel itself
    // must stay visible throughout.
    for (const Row row :
         {Row{1.2, false}, Row{1.6, true}, Row{2.0, false}, Row{2.4, true}, Row{2.8, false}}) {
        SCOPED_TRACE(row.seconds);
        RunSeconds(row.seconds - at);
        at = row.seconds;
        EXPECT_TRUE(Shown("_PanStart"));
        EXPECT_EQ(Shown("txtStartClick"), row.shown);
    }
}

TEST_F(Title, FirstStartWritesTheSettingsOnceAndTheScreenKeepsItsShape) {
    const std::string settings = SaveFile(std::string(save_files::kSetting));
    // Checked before any frame has run, so the write cannot come from a later update.
    ASSERT_TRUE(std::filesystem::exists(settings)) << "written when the title is made";
    EXPECT_FALSE(ClsData::PlaySetting.FirstGame);
    RunSeconds(1.1);
    EXPECT_EQ(ClsData::G_ScreenW, 720);
    EXPECT_EQ(ClsData::G_ScreenH, 1280);
    EXPECT_EQ(Find("_PanStart").localScale.x, 1) << "720 x 1280 leaves the panels unchanged";

    const std::string first = Bytes(settings);
    // Equal bytes alone would not reveal a second write of the same content, so the modification
    // time is kept too.
    const auto stamp = std::filesystem::last_write_time(settings);
    Restart();
    RunSeconds(1.1);
    EXPECT_FALSE(ClsData::PlaySetting.FirstGame);
    EXPECT_EQ(Bytes(settings), first);
    EXPECT_EQ(std::filesystem::last_write_time(settings), stamp) << "a later start does not write it";
}

TEST_F(Title, TallScreensShrinkTheFourPanels) {
    // Past the logo's second, so that Find can reach the start and popup panels.
    RunSeconds(1.1);
    // The first argument is height over width: 3200 / 1440 is about 2.22 and gives 0.82, while
    // 2160 / 1080 is 2.0 and gives 0.89.
    ClsLogo::instance->ScreenSet(3200.0f / 1440.0f, 1440);
    for (const char* panel : {"_PanStart", "_PanPopup"}) EXPECT_FLOAT_EQ(Find(panel).localScale.x, 0.82f);
    // With a real width this ratio would give 0.89, so the 0.82 left from the call before shows
    // that the call was ignored.
    ClsLogo::instance->ScreenSet(2160.0f / 1080.0f, 0);
    EXPECT_FLOAT_EQ(Find("_PanStart").localScale.x, 0.82f) << "a width of 0 changes nothing";
    ClsLogo::instance->ScreenSet(2160.0f / 1080.0f, 1080);
    EXPECT_FLOAT_EQ(Find("_PanStart").localScale.x, 0.89f);
    EXPECT_FLOAT_EQ(Find("_PanStart").localScale.y, 0.89f);
    // Only x and y shrink; the depth scale stays at 1.
    EXPECT_FLOAT_EQ(Find("_PanStart").localScale.z, 1);
}

}  // namespace
