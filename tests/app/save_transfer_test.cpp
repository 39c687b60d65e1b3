#include "app/save_transfer.h"

#include <gtest/gtest.h>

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
#include "state/cls_data.h"
#include "support/game_fixture.h"

namespace {

// A save file's name as a key of the export.
std::string Key(std::string_view file) {
    return "\"" + std::string(file.substr(1)) + "\"";
}

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::map<std::string, std::string> SaveFiles(const std::filesystem::path& dataDir) {
    std::map<std::string, std::string> files;
    for (const auto name : save_files::kAll)
        files[std::string(name)] = ReadText(dataDir.string() + "/Data" + std::string(name));
    return files;
}

struct SaveTransfer : GameFixture {
    // Plays a little on this data folder and leaves it closed, its saves on disk.
    void PlayAndClose() {
        StartGame();
        RunSeconds(1);
        ASSERT_TRUE(BattleManager::instance->CreateNemoNew(3));
        ClsData::PlayGameInfo.G_Money = BigInteger::Parse("98765432109876543210");
        ClsData::PlayBattleInfo = {5, 7, 1};
        FileSaveLoad::instance->WriteFileGame();
        FileSaveLoad::instance->WriteFileBattleInfo();
        RunQuitHandling(Scene());
        scene_.reset();
    }
    int Export(const std::filesystem::path& file) {
        ClsData::ResetToInitial();
        return ExportSave(file.string(), out, err);
    }
    int Import(const std::filesystem::path& file) {
        ClsData::ResetToInitial();
        return ImportSave(file.string(), out, err);
    }
    void UseDataFolder(const std::filesystem::path& folder) {
        std::filesystem::create_directories(folder);
        app::DataPaths::SetPersistentDataPath(folder.string());
    }
    std::ostringstream out, err;
};

TEST_F(SaveTransfer, AnExportImportedIntoAFreshFolderIsTheSameGame) {
    PlayAndClose();
    const auto exportA = dataDir_ / "a.json";
    ASSERT_EQ(Export(exportA), 0) << err.str();
    EXPECT_NE(ReadText(exportA).find("\"G_Money\":\"98765432109876543210\""), std::string::npos);

    const auto fresh = dataDir_ / "fresh";
    UseDataFolder(fresh);
    ASSERT_EQ(Import(exportA), 0) << err.str();
    const auto battle = save_codec::Decode<records::PlayBattleInfoStru>(std::span(
        reinterpret_cast<const std::uint8_t*>(SaveFiles(fresh)[std::string(save_files::kBattleInfo)].data()),
        SaveFiles(fresh)[std::string(save_files::kBattleInfo)].size()));
    EXPECT_EQ(battle.G_MaxFloor, 7);

    const auto exportB = dataDir_ / "b.json";
    ASSERT_EQ(Export(exportB), 0) << err.str();
    EXPECT_EQ(ReadText(exportB), ReadText(exportA));
}

TEST_F(SaveTransfer, ABrokenImportChangesNothing) {
    PlayAndClose();
    const auto good = dataDir_ / "good.json";
    ASSERT_EQ(Export(good), 0) << err.str();
    const auto before = SaveFiles(dataDir_);
    std::string text = ReadText(good);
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
