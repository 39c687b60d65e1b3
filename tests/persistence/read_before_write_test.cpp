// A save is never written before it was read: a run that never looked at a file leaves it alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "persistence/save_codec.h"
#include "persistence/save_files.h"
#include "persistence/save_fixture.h"
#include "platform/app/local_clock.h"
#include "state/cls_data.h"
#include "support/game_fixture.h"

namespace {

// Ties a file name to the writer and the reader of that same file. These are pointers to members,
// not bound calls, because BuildScene replaces the FileSaveLoad object; each call goes through
// Files() to reach the current one.
struct Writer {
    std::string_view file;
    void (FileSaveLoad::*write)();
    FileSaveLoad::ReadResult (FileSaveLoad::*read)();
};

const Writer kWriters[] = {
    {save_files::kSetting, &FileSaveLoad::WriteFileSetting, &FileSaveLoad::ReadFileSetting},
    {save_files::kBattleInfo, &FileSaveLoad::WriteFileBattleInfo, &FileSaveLoad::ReadFileBattleInfo},
    {save_files::kGame, &FileSaveLoad::WriteFileGame, &FileSaveLoad::ReadFileGame},
    {save_files::kGame2, &FileSaveLoad::WriteFileGame2, &FileSaveLoad::ReadFileGame2},
    {save_files::kAd, &FileSaveLoad::WriteFileAD, &FileSaveLoad::ReadFileAD},
    {save_files::kNemoCreate, &FileSaveLoad::WriteFileNemoCreate, &FileSaveLoad::ReadFileNemoCreate},
    {save_files::kWaitNemo, &FileSaveLoad::WriteFileWaitNemo, &FileSaveLoad::ReadFileWaitNemo},
    {save_files::kNemo, &FileSaveLoad::WriteFileNemo, &FileSaveLoad::ReadFileNemo},
    {save_files::kQuest, &FileSaveLoad::WriteFileQuest, &FileSaveLoad::ReadFileQuest},
    {save_files::kItem, &FileSaveLoad::WriteFileFileItem, &FileSaveLoad::ReadFileItem},
    {save_files::kReinForce, &FileSaveLoad::WriteFileReinForce, &FileSaveLoad::ReadFileReinForce},
    {save_files::kNemoLevelUp, &FileSaveLoad::WriteFileNemoLevelUP, &FileSaveLoad::ReadFileNemoLevelUP},
};

using ReadBeforeWrite = SaveFilesTest;

// In the order of the table, so that each writer is also tried after the reads of the other files.
TEST_F(ReadBeforeWrite, EachWriterWaitsForItsOwnFilesRead) {
    // SetUp has already run the readers, which would let each writer through. The new scene starts
    // again with nothing read.
    BuildScene();
    // Too short to be a save, so that the reader reports Damaged, and easy to tell from anything a
    // writer produces.
    const std::vector<std::uint8_t> damaged = {0x00, 0x01, 0x02};
    for (const Writer& writer : kWriters) {
        SCOPED_TRACE(writer.file);
        // Counted afresh in each round, since the rounds before leave their files in the folder.
        const auto entries = FolderEntries().size();
        (Files().*writer.write)();
        EXPECT_EQ(FolderEntries().size(), entries) << "no file made";
        WriteBytes(writer.file, damaged);
        (Files().*writer.write)();
        EXPECT_EQ(ReadBytes(writer.file), damaged) << "an unread file is left as it is";
        // A write that is held back is no error and leaves no line in the log.
        EXPECT_EQ(LogLines(), std::vector<std::string>{});

        EXPECT_EQ((Files().*writer.read)(), FileSaveLoad::ReadResult::Damaged);
        // Clears whatever the damaged read logged, so that the check below sees only lines of the
        // write.
        std::filesystem::remove(data_ / "ErrorLog.log");
        (Files().*writer.write)();
        EXPECT_NE(ReadBytes(writer.file), damaged) << "written once its reset values were taken";
        EXPECT_EQ(LogLines(), std::vector<std::string>{});
    }

    // and a file that is not there counts as read once its reader has run
    BuildScene();
    // All files go before the first reader runs. PathOf waits for queued writes first, so none of
    // them can bring a file back after its removal.
    for (const Writer& writer : kWriters) std::filesystem::remove(PathOf(writer.file));
    for (const Writer& writer : kWriters) {
        SCOPED_TRACE(writer.file);
        EXPECT_EQ((Files().*writer.read)(), FileSaveLoad::ReadResult::NothingSaved);
        (Files().*writer.write)();
        EXPECT_TRUE(std::filesystem::exists(PathOf(writer.file)));
    }
}

// Compares saves as raw bytes, so that a rewrite shows even if nothing but its time stamp changed.
struct ThreeRuns : GameFixture {
    std::vector<std::uint8_t> Bytes(std::string_view file) const {
        std::ifstream in(SaveFile(std::string(file)), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

// Start and place three free units, quit; start and quit on the title; start again.
TEST_F(ThreeRuns, AQuitOnTheTitleKeepsWhatTheGameBeforeSaved) {
    StartGame();
    for (int i = 0; i < 3; ++i) Tap("SprBtnCreateNemo");
    RunFrames(60);
    // A copy, because gridUse is global state that the later runs load again.
    const std::vector<int> board = ClsData::gridUse;
    // Three taps give four occupied cells, so one cell is filled without a tap.
    ASSERT_EQ(std::count_if(board.begin(), board.end(), [](int cell) { return cell != 0; }), 4);
    Restart();
    // These bytes and the two stamps decoded from them are the reference for both of the later
    // runs.
    const std::vector<std::uint8_t> pool = Bytes(save_files::kWaitNemo);
    const std::vector<std::uint8_t> slots = Bytes(save_files::kAd);
    const std::string poolStamp = save_codec::Decode<ClsData::PlayWaitNemoStru>(pool).saveTime;
    const std::string slotStamp = save_codec::Decode<ClsData::PlayAdStru>(slots).SaveTime;

    // Stamps count whole seconds. Without moving the clock on, a rewrite within the same second
    // could give equal bytes and go unnoticed.
    app::LocalClock::SetStart(app::LocalClock::NowSeconds() + 2);
    RunFrames(60);
    Restart();
    EXPECT_EQ(Bytes(save_files::kWaitNemo), pool);
    EXPECT_EQ(Bytes(save_files::kAd), slots);

    app::LocalClock::SetStart(app::LocalClock::NowSeconds() + 2);
    StartGame();
    const auto& waiting = ClsData::PlayWaitNemoInfo;
    EXPECT_EQ(waiting.G_NemoWaitTotCount, 20);
    // The three units taken in the first run are still missing from the pool: 20 - 3 = 17. A pool
    // that had been reset on the title would not show this.
    EXPECT_EQ(waiting.G_NemoWaitCount, 17);
    // The stamp is still that of the first run, so the time spent closed is measured from there
    // and not from the quit on the title.
    EXPECT_EQ(waiting.saveTime, poolStamp);
    EXPECT_EQ(ClsData::PlayAdInfo.SaveTime, slotStamp);
    EXPECT_EQ(ClsData::gridUse, board);
    EXPECT_NE(Scene().Find("NemoUnit03"), nullptr);
}

}  // namespace
