/*
 * Drives the notice that tells the player a save could not be kept, with a replaced file-writing
 * step that fails as on a full disk and a storage trouble set by hand. A test makes saving fail or
 * work, lets a frame pass so the notice can react, then checks the label and the state dump. The
 * two can differ: a tap hides the notice, while the dump names the trouble until a save succeeds.
 */
#include "shell/save_trouble_notice.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <span>
#include <string>
#include <system_error>

#include "app/state_dump.h"
#include "persistence/file_save_load.h"
#include "platform/app/page_hooks.h"
#include "platform/ui/label.h"
#include "shell/cls_quit.h"
#include "state/cls_data.h"
#include "support/game_fixture.h"

namespace {

struct SaveTrouble : GameFixture {
    // Every save from now on fails as on a full disk, or succeeds again.
    void DiskFull(bool full) {
        // The flag is captured by value, so each call installs a new step. With full false the
        // step writes nothing and simply returns, which counts as success.
        FileSaveLoad::instance->SetReplace([full](const std::string& path, std::span<const std::uint8_t>) {
            if (full) throw std::system_error(ENOSPC, std::generic_category(), "cannot write " + path);
        });
    }
    void SaveNow() {
        FileSaveLoad::instance->WriteFileGame();
        // Without the wait, the frame could run before the save's outcome is known.
        FileSaveLoad::instance->WaitUntilWritten();
        RunFrames(1);
    }
    bool Shown() { return Scene().Find("SaveTroubleNotice/PanSaveTrouble") != nullptr; }
    std::string Dumped() {
        const std::string dump = DumpState(Scene());
        // Cuts from the key to the end of the dump; it is the last key, hence the closing brace in
        // the expected texts.
        return dump.substr(dump.find("\"saveTrouble\":"));
    }
    std::string folder() const { return (dataDir_ / "Data").string(); }
};

TEST_F(SaveTrouble, AFailingSaveShowsTheNoticeUntilASaveSucceeds) {
    StartGame();
    RunFrames(2);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(Dumped(), "\"saveTrouble\":null}");

    DiskFull(true);
    SaveNow();
    ASSERT_TRUE(Shown());
    const std::string words = "Saving failed: " + folder() + ": No space left on device";
    EXPECT_EQ(Find("SaveTroubleNotice/LblSaveTrouble").GetBehaviour<ui::Label>()->text, words);
    EXPECT_EQ(Dumped(), "\"saveTrouble\":\"" + words + "\"}");

    Tap("PanSaveTrouble");
    EXPECT_FALSE(Shown()) << "a tap puts it away";
    // Another failing save does not bring the notice back; 59 s and then 1.1 s more cross the
    // minute since the tap.
    SaveNow();
    RunSeconds(59);
    EXPECT_FALSE(Shown()) << "back at most once a minute";
    EXPECT_EQ(Dumped(), "\"saveTrouble\":\"" + words + "\"}") << "the saves still fail";
    RunSeconds(1.1);
    EXPECT_TRUE(Shown()) << "saves still fail a minute later";

    DiskFull(false);
    SaveNow();
    EXPECT_FALSE(Shown()) << "gone once a save succeeds";
    EXPECT_EQ(Dumped(), "\"saveTrouble\":null}");
}

// In the browser the saves are written, but kept only once the browser's storage takes them.
TEST_F(SaveTrouble, StorageThatRefusesTheSavesShowsTheNoticeUntilItTakesThemAgain) {
    StartGame();
    app::SetKeepTrouble("QuotaExceededError");
    RunFrames(1);
    ASSERT_TRUE(Shown());
    EXPECT_EQ(Dumped(), "\"saveTrouble\":\"Saving failed: the browser's storage: QuotaExceededError\"}");
    ClsData::PlaySetting.LangSelect = 1;
    RunFrames(1);
    EXPECT_EQ(Find("LblSaveTrouble").GetBehaviour<ui::Label>()->text,
              "저장 실패: 브라우저 저장소: QuotaExceededError");
    DiskFull(true);
    SaveNow();
    EXPECT_EQ(Find("LblSaveTrouble").GetBehaviour<ui::Label>()->text,
              "저장 실패: " + folder() + ": No space left on device")
        << "a file that cannot be written says more";
    DiskFull(false);
    // Both causes have to go before the notice does.
    app::SetKeepTrouble("");
    SaveNow();
    EXPECT_FALSE(Shown());
}

TEST_F(SaveTrouble, TheNoticeSpeaksKoreanInTheKoreanSettingAndLiesOverAnOpenPopup) {
    StartGame();
    ClsData::PlaySetting.LangSelect = 1;
    // The quit popup is open first, so the tap below must reach the notice over it.
    ClsQuit::instance->SetPanQuit(true);
    DiskFull(true);
    SaveNow();
    EXPECT_EQ(Find("LblSaveTrouble").GetBehaviour<ui::Label>()->text,
              "저장 실패: " + folder() + ": No space left on device");
    Tap("PanSaveTrouble");
    EXPECT_FALSE(Shown());
}

}  // namespace
