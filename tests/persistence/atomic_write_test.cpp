// native-only: fakes file-system faults.
// A write that fails leaves the file it would have replaced, and nothing else, behind.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "persistence/data_folder.h"
#include "persistence/save_fixture.h"
#include "platform/files/atomic_file.h"
#include "progression/cls_nemo_level_up_create.h"
#include "state/cls_data.h"

namespace {

// Lowers the largest file this process may write, as a full disk would stop a write part way.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        // By default SIGXFSZ ends the process when a write passes the limit. With the signal
        // ignored, the write call returns an error instead, which is the failure these tests want
        // to see handled.
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lowered = saved_;
        // Only the soft limit is lowered. The hard limit stays as it was, so the destructor may
        // raise the soft one again without special rights.
        lowered.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &lowered);
    }
    // A copy would restore the old limit when it was destroyed, while the original was still meant
    // to hold it down.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, oldHandler_);
    }

  private:
    rlimit saved_{};
    void (*oldHandler_)(int) = nullptr;
};

using AtomicWrite = SaveFilesTest;

TEST_F(AtomicWrite, AWriteCutShortLeavesTheOldFile) {
    auto& levels = ClsNemoLevelUpCreate::instance->LstNemoLevelUpData;
    // The 20-digit values make the file longer than the 1024 bytes allowed later, so the second
    // write is certain to be cut short. The assertion on old.size() checks this.
    for (auto& row : levels) row.Attact = BigInteger::Parse("98765432109876543210");
    Files().WriteFileNemoLevelUP();
    const std::vector<std::uint8_t> old = ReadBytes(save_files::kNemoLevelUp);
    ASSERT_GT(old.size(), 1024u);

    // The rows are changed in memory so that a second write that did get through would leave
    // different bytes.
    for (auto& row : levels) row.Level = 5;
    {
        // The limit has to stay in force until WaitForTheDisk returns, since the write may still
        // be under way when WriteFileNemoLevelUP comes back. It ends with this block, before files
        // and log are looked at.
        const FileSizeLimit limit(1024);
        Files().WriteFileNemoLevelUP();
        WaitForTheDisk();
    }
    EXPECT_EQ(ReadBytes(save_files::kNemoLevelUp), old);
    // The old file is the only entry left, so the temporary file of the broken write is gone too.
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{std::string(save_files::kNemoLevelUp)});
    const auto lines = LogLines();
    ASSERT_EQ(lines.size(), 1u);
    // rfind with position 0 can match only at the start, which makes this a test for the prefix;
    // the rest of the message is left open.
    EXPECT_EQ(lines[0].rfind("FileSaveLoad::WriteFileNemoLevelUP =cannot write ", 0), 0u) << lines[0];

    Files().ReadFileNemoLevelUP();
    // Level was 5 in memory and 0 when the first write was made, so a 0 here can only have come
    // from the old file.
    EXPECT_EQ(levels[3].Level, 0) << "the old file reads back whole";
}

// A folder where the file should be makes every rename fail, after the temporary file was written.
TEST_F(AtomicWrite, AFailedRenameLogsEachWriterAndLeavesNoTemporaryFile) {
    const struct {
        std::string_view file;
        void (FileSaveLoad::*write)();
        const char* logPrefix;
    } rows[] = {
        {save_files::kSetting, &FileSaveLoad::WriteFileSetting, "FileSaveLoad::WriteFileSetting ="},
        {save_files::kBattleInfo, &FileSaveLoad::WriteFileBattleInfo, "FileSaveLoad::WriteFileBattleInfo="},
        {save_files::kGame, &FileSaveLoad::WriteFileGame, "FileSaveLoad::WriteFileGame="},
        {save_files::kGame2, &FileSaveLoad::WriteFileGame2, "FileSaveLoad::WriteFileGame2="},
        {save_files::kAd, &FileSaveLoad::WriteFileAD, "FileSaveLoad::WriteFileAD ="},
        {save_files::kNemoCreate, &FileSaveLoad::WriteFileNemoCreate, "FileSaveLoad::WriteFileNemoCreate ="},
        {save_files::kWaitNemo, &FileSaveLoad::WriteFileWaitNemo, "FileSaveLoad::WriteFileWaitNemo ="},
        {save_files::kNemo, &FileSaveLoad::WriteFileNemo, "FileSaveLoad::WriteFileNemo ="},
        {save_files::kQuest, &FileSaveLoad::WriteFileQuest, "FileSaveLoad::WriteFileQuest="},
        {save_files::kItem, &FileSaveLoad::WriteFileFileItem, "FileSaveLoad::WriteFileFileItem ="},
        {save_files::kReinForce, &FileSaveLoad::WriteFileReinForce, "FileSaveLoad::WriteFileReinForce ="},
        {save_files::kNemoLevelUp, &FileSaveLoad::WriteFileNemoLevelUP,
         "FileSaveLoad::WriteFileNemoLevelUP ="},
    };
    std::vector<std::string> folders;
    for (const auto& row : rows) {
        // A rename cannot put a plain file over a folder, and the folder inside keeps the target
        // from being an empty one that could simply be removed.
        std::filesystem::create_directories(PathOf(row.file) + "/in the way");
        folders.push_back(std::string(row.file));
    }
    std::sort(folders.begin(), folders.end());
    ClsData::gridUse.assign(40, 1);
    for (const auto& row : rows) (Files().*row.write)();

    const auto lines = LogLines();
    ASSERT_EQ(lines.size(), std::size(rows));
    // The log has one line for each writer, in the order of the calls, so line i belongs to row i.
    // The prefix differs in its spacing before "=", which is why each row spells it out.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].rfind(std::string(rows[i].logPrefix) + "cannot rename ", 0), 0u) << lines[i];
    }
    EXPECT_EQ(FolderEntries(), folders);
}

TEST_F(AtomicWrite, AHugeFileIsRefusedUnread) {
    WriteBytes(save_files::kGame, {});
    // 8 << 30 bytes is 8 GiB, far over the limit of 1048576 bytes. As the file is sparse, it
    // reports that size while taking up hardly any disk space.
    std::filesystem::resize_file(PathOf(save_files::kGame), std::uintmax_t{8} << 30);  // sparse
    // The 30 is a marker. Finding 9 afterwards shows that the failed read put the starting value
    // in place and did not leave the old state alone.
    ClsData::PlayGameInfo.G_MaxRank = 30;
    Files().ReadFileGame();
    EXPECT_EQ(ClsData::PlayGameInfo.G_MaxRank, 9);
    const auto lines = LogLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("more than 1048576"), std::string::npos) << lines[0];
}

TEST_F(AtomicWrite, BoundsAndFoldersOfTheHelpers) {
    const std::string file = PathOf("/ten");
    atomic_file::Replace(file, std::vector<std::uint8_t>(10, 7));
    // The bound is inclusive: 10 bytes pass with a limit of 10 and throw with a limit of 9.
    EXPECT_EQ(atomic_file::ReadAll(file, 10, save_files::kLinks), std::vector<std::uint8_t>(10, 7));
    EXPECT_THROW(atomic_file::ReadAll(file, 9, save_files::kLinks), std::runtime_error);

    const std::string missing = (root_ / "no such folder" / "file").string();
    // Writing and reading treat a missing path differently. Replace throws because it cannot
    // create its file there, while ReadAll gives an empty result, so a file that does not exist
    // yet is no error.
    EXPECT_THROW(atomic_file::Replace(missing, std::vector<std::uint8_t>{1}), std::system_error);
    EXPECT_TRUE(atomic_file::ReadAll(missing, 10, save_files::kLinks).empty());
    EXPECT_THROW(atomic_file::ReadAll(data_.string(), 10, save_files::kLinks), std::runtime_error)
        << "a folder is not a file";
}

// A folder, a device or a FIFO where a save file should be is a damaged file, found without waiting.
TEST_F(AtomicWrite, ASpecialFileIsDamagedAndNeverWaitedOn) {
    // Each kind would trap a simple read: opening a FIFO normally blocks until a writer appears,
    // and /dev/zero never comes to an end. The file's type therefore has to be checked before its
    // content is read.
    const struct {
        const char* name;
        void (*make)(const std::string& path);
    } rows[] = {
        {"folder", [](const std::string& path) { std::filesystem::create_directory(path); }},
        {"device", [](const std::string& path) { std::filesystem::create_symlink("/dev/zero", path); }},
        {"FIFO", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // All rows use the same path, so the folder is emptied and made anew; otherwise the next
        // special file could not be created there.
        std::filesystem::remove_all(data_);
        std::filesystem::create_directories(data_);
        row.make(PathOf(save_files::kGame));
        ClsData::PlayGameInfo.G_MaxRank = 30;
        Files().ReadFileGame();
        EXPECT_EQ(ClsData::PlayGameInfo.G_MaxRank, 9);
        const auto lines = LogLines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0],
                  "FileSaveLoad::ReadFileGame=" + PathOf(save_files::kGame) + " is not a regular file");
    }
}

// A file that cannot be read is no damage: it may hold the player's game, so nothing replaces it.
TEST_F(AtomicWrite, AFileThatCannotBeReadIsNeverWrittenOver) {
    const std::string path = PathOf(save_files::kGame);
    // A link that points to itself cannot be resolved, so opening it fails whichever user runs the
    // test, while permission bits would not stop root.
    std::filesystem::create_symlink(path, path);  // opening it fails, as a file without permission does
    ClsData::PlayGameInfo.G_MaxRank = 30;
    // The Unreadable result also affects the writer: the WriteFileGame that follows must leave the
    // path alone and count no write. WaitUntilWritten comes before the checks so that a write
    // still under way would be noticed.
    EXPECT_EQ(Files().ReadFileGame(), FileSaveLoad::ReadResult::Unreadable);
    Files().WriteFileGame();
    Files().WaitUntilWritten();
    EXPECT_TRUE(std::filesystem::is_symlink(path));
    EXPECT_EQ(Files().WriteCount(save_files::kGame), 0);
    const auto lines = LogLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("FileSaveLoad::ReadFileGame=cannot open " + path + ": ", 0), 0u) << lines[0];
}

TEST_F(AtomicWrite, LeftoverTemporaryFilesAreRemovedAndTheSavesKept) {
    // The save file constants start with a slash, which is dropped here so that the name can be
    // put together with other endings.
    const std::string game(save_files::kGame.substr(1));
    const std::string board(save_files::kNemo.substr(1));
    ClsData::PlayGameInfo.G_MaxRank = 21;
    Files().WriteFileGame();
    for (const std::string& leftover : {game + ".tmp-a1B2c3", game + ".tmp-zzzzzz", board + ".tmp-000000"})
        WriteBytes("/" + leftover, {1, 2, 3});
    // Each name misses the pattern in one respect: five or seven characters after the dash, a
    // hyphen among the six, another ending, a file that is no save, or a letter before the save's
    // name. Only a save's name followed by .tmp- and six letters or digits is removed.
    const std::vector<std::string> kept = {"/" + game + ".tmp-a1B2c",  "/" + game + ".tmp-a1B2c34",
                                           "/" + game + ".tmp-a1B-c3", "/" + game + ".bak-a1B2c3",
                                           "/ErrorLog.log.tmp-a1B2c3", "/x" + game + ".tmp-a1B2c3"};
    for (const std::string& other : kept) WriteBytes(other, {1});

    data_folder::RemoveLeftovers(ClsData::G_RootPAthpersistentDataPath);
    // Reading the game back after the clean-up shows that the real save next to the leftovers is
    // intact and still holds 21.
    Files().ReadFileGame();
    auto expected = kept;
    expected.push_back("/" + game);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(FolderEntries(), expected);
    EXPECT_EQ(ClsData::PlayGameInfo.G_MaxRank, 21);
    EXPECT_EQ(LogLines(), std::vector<std::string>{});
}

}  // namespace
