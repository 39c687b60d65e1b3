/*
 * Runs a scene frame by frame and reads what a label shows when it is bound to a language table
 * entry or to a pair of texts. Both bindings take their input from the static state of ClsData, so
 * the fixture resets it around each test and points the log at a temporary folder, where lines can
 * be counted.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/widgets/lang_label.h"
#include "platform/engine/scene.h"
#include "platform/ui/label.h"
#include "state/cls_data.h"
#include "state/log_mgr.h"
#include "support/temp_folder.h"

namespace {

struct LangLabels : ::testing::Test {
    void SetUp() override {
        ClsData::ResetToInitial();
        ClsData::G_RootPAthpersistentDataPath = folder.string();
    }
    void TearDown() override { ClsData::ResetToInitial(); }
    ui::Label& NewLabel(const std::string& name) {
        return scene.Create(name).AddBehaviour<ui::Label>(300, 40);
    }
    int LogLines() const {
        std::ifstream in(LogMgr::LogFilePath());
        int lines = 0;
        // A log file that does not exist counts as zero lines, since the first read fails at once.
        for (std::string line; std::getline(in, line);) ++lines;
        return lines;
    }
    TempFolder temp{"langlabel"};
    const std::filesystem::path& folder = temp.Path();
    engine::Scene scene;
};

TEST_F(LangLabels, AnEntryShowsOnceTheTableIsFilledAndOutsideItNothingWithOneLogLine) {
    ui::Label& rank = NewLabel("LblRank");
    ui::Label& stray = NewLabel("LblStray");
    LangLabel::Entry(rank, 1);
    // Indexes count from zero: 1 is the second text, while 78 lies beyond the two entries filled
    // in below.
    LangLabel::Entry(stray, 78);
    scene.RunFrames(3);
    EXPECT_EQ(rank.text, "");
    EXPECT_EQ(LogLines(), 0) << "a table not filled yet is no error";

    ClsData::G_Lang_S = {"Private", "Superior Private"};
    scene.RunFrame();
    EXPECT_EQ(rank.text, "Superior Private");
    ClsData::G_Lang_S = {"이병", "상급이병"};
    scene.RunFrame();
    EXPECT_EQ(rank.text, "상급이병");

    stray.text = "left over";
    scene.RunFrames(5);
    EXPECT_EQ(stray.text, "");
    EXPECT_EQ(LogLines(), 1) << "one line, not one a frame";
}

TEST_F(LangLabels, AChoiceFollowsTheLanguageSettingAtOnce) {
    ui::Label& caption = NewLabel("LblCaption");
    LangLabel::Choice(caption, "시작", "START");
    struct Case {
        int langSelect;
        const char* shown;
    };
    // The 1 returns at the end to show that a switch works in both directions; 0, 2 and 3 each
    // give the second text.
    for (const Case c :
         {Case{1, "시작"}, Case{0, "START"}, Case{2, "START"}, Case{3, "START"}, Case{1, "시작"}}) {
        SCOPED_TRACE(c.langSelect);
        ClsData::PlaySetting.LangSelect = c.langSelect;
        scene.RunFrame();
        EXPECT_EQ(caption.text, c.shown);
    }
}

TEST_F(LangLabels, ALabelShownAgainIsUpToDateBeforeItsFirstFrame) {
    ui::Label& caption = NewLabel("LblCaption");
    LangLabel::Choice(caption, "시작", "START");
    caption.Object().SetActive(false);
    // No frame runs after this change, so the text checked below has to come from the activation
    // itself.
    ClsData::PlaySetting.LangSelect = 1;
    caption.Object().SetActive(true);
    EXPECT_EQ(caption.text, "시작");
}

}  // namespace
