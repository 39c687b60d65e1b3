// native-only: writes to links and special files.
#include "app/save_transfer.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>

#include "app/scene_composition.h"
#include "board/battle_manager.h"
#include "persistence/file_save_load.h"
#include "persistence/save_codec.h"
#include "persistence/save_files.h"
#include "platform/app/data_paths.h"
#include "shell/cloud_snapshots.h"
#include "state/cls_data.h"
#include "support/game_fixture.h"

namespace {

// A save file's name as a key of the export.
std::string Key(std::string_view file) {
    // Drops the first character, the separator that SaveFiles needs between "Data" and the name,
    // and adds the quotes: "/abc" becomes "abc" with its quotes, ready to be searched for in the
    // JSON text.
    return "\"" + std::string(file.substr(1)) + "\"";
}

// Reads the bytes unchanged. A file that cannot be opened gives an empty text and no error.
std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The content of each file in kAll, for comparing the folder before and after an attempt. A
// missing save and an empty one look alike here, both as an empty text.
std::map<std::string, std::string> SaveFiles(const std::filesystem::path& dataDir) {
    std::map<std::string, std::string> files;
    for (const auto name : save_files::kAll)
        files[std::string(name)] = ReadText(dataDir.string() + "/Data" + std::string(name));
    return files;
}

// Moves saves between data folders. A test plays and closes a game, exports the folder that
// DataPaths points to, and imports the file there or into another folder chosen with
// UseDataFolder. Compose, PlayAndClose and StartedGameLists handle the running game; Export and
// Import work on the closed one.
struct SaveTransfer : GameFixture {
    // Plays a little on this data folder and leaves it closed, its saves on disk.
    void PlayAndClose() {
        StartGame();
        RunSeconds(1);
        // A failed ASSERT leaves this helper only; the calling test carries on.
        ASSERT_TRUE(BattleManager::instance->CreateNemoNew(3));
        // Larger than any 64-bit integer, the unsigned limit being 18446744073709551615, so the
        // purse survives a round trip only if its digits are kept in full.
        ClsData::PlayGameInfo.G_Money = BigInteger::Parse("98765432109876543210");
        ClsData::PlayBattleInfo = {5, 7, 1};
        // The values were set behind the game's back, so they are written out by hand before the
        // quit handling, which still needs the scene.
        FileSaveLoad::instance->WriteFileGame();
        FileSaveLoad::instance->WriteFileBattleInfo();
        RunQuitHandling(Scene());
        scene_.reset();
    }
    int Export(const std::filesystem::path& file) {
        // Clears what the last game left in memory, so that the export has to take its values from
        // the files.
        ClsData::ResetToInitial();
        return ExportSave(file.string(), out, err);
    }
    int Import(const std::filesystem::path& file) {
        // The same clearing as for an export: nothing of an earlier game can stand in for what the
        // imported file should supply.
        ClsData::ResetToInitial();
        return ImportSave(file.string(), out, err);
    }
    void UseDataFolder(const std::filesystem::path& folder) {
        std::filesystem::create_directories(folder);
        app::DataPaths::SetPersistentDataPath(folder.string());
    }
    // The four lists of the game started on the data folder now, as their snapshots hold them.
    std::string StartedGameLists() {
        ClsData::ResetToInitial();
        ClsData::IsShowDebug = false;
        Compose();
        StartGame();
        RunSeconds(1);
        // Captured while the game still runs, before the quit handling and the end of the scene.
        std::string lists = ListTexts(cloud::CaptureGame());
        RunQuitHandling(Scene());
        scene_.reset();
        return lists;
    }
    static std::string ListTexts(const cloud::GameRecords& game) {
        std::string lists;
        // Snapshot numbers count from 1 up to and including kSnapshotCount; the lists begin at 9.
        for (int step = 9; step <= cloud::kSnapshotCount; ++step)
            lists += cloud::SnapshotText(game, step) + "\n";
        return lists;
    }
    std::ostringstream out, err;
};

// An export replaces only a regular file or makes a new one, never a save, never through a link.
TEST_F(SaveTransfer, AnExportToASaveALinkOrASpecialFileIsRefusedAndChangesNothing) {
    PlayAndClose();
    namespace fs = std::filesystem;
    const fs::path outside = dataDir_ / "outside.txt";
    std::ofstream(outside) << "kept";
    fs::create_symlink(outside, dataDir_ / "link.json");
    fs::create_directories(dataDir_ / "folder.json");
    // Opening a FIFO waits for its other end, so a check that simply opened the path would hang
    // here.
    ASSERT_EQ(::mkfifo((dataDir_ / "fifo.json").c_str(), 0600), 0);
    const std::string purse = (dataDir_ / "Data").string() + std::string(save_files::kGame);
    // The second path names a file that does not exist yet and reaches the save folder by a detour
    // through "..", so comparing with the known save names or with the raw text would not be
    // enough to refuse it.
    const struct {
        const char* name;
        std::string path;
        const char* says;
    } rows[] = {
        {"the purse's save file", purse, "inside the data folder"},
        {"a new name among the saves", (dataDir_ / "Data/../Data/new.json").string(),
         "inside the data folder"},
        {"a link to another file", (dataDir_ / "link.json").string(), "it is a symbolic link"},
        {"a folder", (dataDir_ / "folder.json").string(), "it is a folder"},
        {"a FIFO", (dataDir_ / "fifo.json").string(), "it is a FIFO"},
    };
    const auto before = SaveFiles(dataDir_);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        err.str("");
        EXPECT_EQ(Export(row.path), 1);
        EXPECT_NE(err.str().find(row.says), std::string::npos) << err.str();
        EXPECT_NE(err.str().find("nothing was changed"), std::string::npos) << err.str();
        // Compared after each row, so a damaged save is reported under the row that did it.
        EXPECT_EQ(SaveFiles(dataDir_), before);
    }
    // Had the export followed the link, this text would be gone, though the link itself might look
    // untouched.
    EXPECT_EQ(ReadText(outside), "kept");
    EXPECT_TRUE(fs::is_symlink(dataDir_ / "link.json"));
    EXPECT_TRUE(fs::is_fifo(dataDir_ / "fifo.json"));
    EXPECT_FALSE(fs::exists(dataDir_ / "Data/new.json"));
    // Import turns down the same two kinds of path when reading.
    for (const auto& [file, says] :
         {std::pair{"folder.json", "it is a folder"}, std::pair{"fifo.json", "it is a FIFO"}}) {
        err.str("");
        EXPECT_EQ(Import(dataDir_ / file), 1);
        EXPECT_NE(err.str().find(says), std::string::npos) << err.str();
    }
    const fs::path existing = dataDir_ / "existing.json";
    std::ofstream(existing) << "old";
    EXPECT_EQ(Export(existing), 0) << "a regular file is replaced: " << err.str();
}

// An export holds what the game would use for a list it lacks, not a list of zeros that would leave every
// unit hitting for 1 once imported.
TEST_F(SaveTransfer, AListMissingOrDamagedExportsAsTheGameWouldBuildItAndRoundTrips) {
    // A list may be lost in two ways, the file gone or its content unreadable, and both must end
    // in the list the game itself would build.
    const struct {
        const char* name;
        std::string_view file;
        bool damaged;
    } rows[] = {
        {"unit levels missing", save_files::kNemoLevelUp, false},
        {"unit levels damaged", save_files::kNemoLevelUp, true},
        {"items missing", save_files::kItem, false},
        {"reinforcements missing", save_files::kReinForce, false},
        {"quests missing", save_files::kQuest, false},
    };
    int n = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto folder = dataDir_ / ("played" + std::to_string(++n));
        // A folder for each row, played1 to played5, so that no row inherits the list another one
        // lost.
        UseDataFolder(folder);
        ClsData::ResetToInitial();
        // PlayAndClose ends by dropping the scene, so each round composes a new one in its own
        // folder.
        Compose();
        PlayAndClose();
        const auto file = folder / ("Data" + std::string(row.file));
        if (row.damaged)
            std::ofstream(file, std::ios::binary) << "not a save";
        else
            std::filesystem::remove(file);
        const auto exported = folder / "export.json";
        ASSERT_EQ(Export(exported), 0) << err.str();
        // The export is made while the list is still gone. Only then does StartedGameLists start a
        // game on the same folder, which yields the lists to expect.
        const std::string lists = ListTexts(cloud::ReadExport(ReadText(exported)));
        EXPECT_EQ(lists, StartedGameLists());
        // Two equal texts could still both be wrong; this pins one known value.
        EXPECT_NE(lists.find("\"Attact\":\"12\""), std::string::npos) << "rank 1 hits for 12";

        UseDataFolder(folder / "fresh");
        ASSERT_EQ(Import(exported), 0) << err.str();
        EXPECT_EQ(StartedGameLists(), lists) << "the imported game is the same";
    }
}

TEST_F(SaveTransfer, AnExportImportedIntoAFreshFolderIsTheSameGame) {
    PlayAndClose();
    const auto exportA = dataDir_ / "a.json";
    ASSERT_EQ(Export(exportA), 0) << err.str();
    EXPECT_NE(ReadText(exportA).find("\"G_Money\":\"98765432109876543210\""), std::string::npos);

    const auto fresh = dataDir_ / "fresh";
    UseDataFolder(fresh);
    ASSERT_EQ(Import(exportA), 0) << err.str();
    // SaveFiles is called twice and both maps are temporaries that live to the end of this
    // statement. The span points into one of them, so it must not be kept for later.
    const auto battle = save_codec::Decode<records::PlayBattleInfoStru>(std::span(
        reinterpret_cast<const std::uint8_t*>(SaveFiles(fresh)[std::string(save_files::kBattleInfo)].data()),
        SaveFiles(fresh)[std::string(save_files::kBattleInfo)].size()));
    // The 7 is the second value PlayAndClose put into PlayBattleInfo.
    EXPECT_EQ(battle.G_MaxFloor, 7);

    const auto exportB = dataDir_ / "b.json";
    // The data path still points to the fresh folder, so this exports the imported game. Equal
    // files mean that nothing was lost or altered on the way through import and back.
    ASSERT_EQ(Export(exportB), 0) << err.str();
    EXPECT_EQ(ReadText(exportB), ReadText(exportA));
}

TEST_F(SaveTransfer, ABrokenImportChangesNothing) {
    PlayAndClose();
    const auto good = dataDir_ / "good.json";
    ASSERT_EQ(Export(good), 0) << err.str();
    const auto before = SaveFiles(dataDir_);
    std::string text = ReadText(good);
    // Each row makes one small change to a good export. Putting "0," after the opening bracket of
    // the board, for example, turns its 40 cells into 41 while the text remains valid JSON.
    const struct {
        const char* name;
        std::string from, to;
        const char* says;
    } rows[] = {
        {"a board of 41 cells", Key(save_files::kNemo) + ":[", Key(save_files::kNemo) + ":[0,",
         "not a list of 40 cells"},
        {"a language that does not exist", "\"LangSelect\":0", "\"LangSelect\":9", "LangSelect"},
        {"a snapshot missing", Key(save_files::kBattleInfo), Key(std::string(save_files::kBattleInfo) + "X"),
         "unknown snapshot"},
        {"not JSON", "{", "{{", "not valid JSON"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        std::string broken = text;
        // Changes the first match alone. If the export no longer held the searched text, find
        // would give npos and replace would throw, so an outdated row cannot pass unnoticed.
        broken.replace(broken.find(row.from), row.from.size(), row.to);
        const auto file = dataDir_ / "broken.json";
        std::ofstream(file, std::ios::binary) << broken;
        err.str("");
        EXPECT_EQ(Import(file), 1);
        EXPECT_NE(err.str().find(row.says), std::string::npos) << err.str();
        EXPECT_NE(err.str().find("nothing was changed"), std::string::npos) << err.str();
        EXPECT_EQ(SaveFiles(dataDir_), before);
    }
    EXPECT_EQ(Import(dataDir_ / "missing.json"), 1);
    EXPECT_NE(err.str().find("no such file"), std::string::npos);
}

}  // namespace
