#include "app/save_transfer.h"

#include <filesystem>
#include <optional>
#include <span>
#include <system_error>

#include "app/scene_composition.h"
#include "board/battle_manager.h"
#include "persistence/data_folder.h"
#include "persistence/file_save_load.h"
#include "platform/app/data_paths.h"
#include "platform/engine/scene.h"
#include "platform/files/atomic_file.h"
#include "platform/text/quoted_token.h"
#include "shell/cloud_snapshots.h"
#include "shell/loaded_game.h"

namespace {

// Every save read, so each holds what its file holds or what the game would use instead: a record's
// reset values, a list as its owner builds it (the unit levels from the unit table). Each may then be
// written.
void ReadAllSaves() {
    BattleManager::instance->CreateDefaultData();
    FileSaveLoad& files = *FileSaveLoad::instance;
    files.ReadFileSetting();
    files.ReadFileBattleInfo();
    files.ReadFileGame();
    files.ReadFileGame2();
    files.ReadFileAD();
    files.ReadFileNemoCreate();
    files.ReadFileWaitNemo();
    files.ReadFileNemo();
    files.ReadFileQuest();
    files.ReadFileItem();
    files.ReadFileReinForce();
    files.ReadFileNemoLevelUP();
}

std::string SaveFolder() {
    return app::DataPaths::PersistentDataPath() + "/Data";
}

// Refuses, with the reason, when a save file cannot be read: its record would go out or stay as
// reset values.
bool SavesReadable(const char* doing, std::ostream& err) {
    const auto unreadable = data_folder::FirstUnreadableSave(SaveFolder());
    if (!unreadable) return true;
    err << "zibbet: cannot " << doing << ": a save file cannot be read ("
        << text::EscapedControls(*unreadable) << "); nothing was changed\n";
    return false;
}

}  // namespace

// What a path names, in words, when it is not a regular file.
std::string KindOf(std::filesystem::file_type type) {
    using std::filesystem::file_type;
    switch (type) {
        case file_type::directory:
            return "a folder";
        case file_type::symlink:
            return "a symbolic link";
        case file_type::fifo:
            return "a FIFO";
        case file_type::socket:
            return "a socket";
        case file_type::block:
        case file_type::character:
            return "a device";
        default:
            return "not a regular file";
    }
}

// Why the export may not replace `path`, or empty: only a regular file or a new name outside the saves.
std::string ExportRefusal(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::file_type type = fs::symlink_status(path, error).type();
    if (type != fs::file_type::not_found && type != fs::file_type::regular)
        return "it is " + KindOf(type) + ", not a regular file";
    const fs::path folder = fs::path(path).has_parent_path() ? fs::path(path).parent_path() : fs::path(".");
    if (fs::equivalent(folder, SaveFolder(), error)) return "it is inside the data folder, among the saves";
    return "";
}

int ExportSave(const std::string& path, std::ostream& out, std::ostream& err) {
    if (const std::string refusal = ExportRefusal(path); !refusal.empty()) {
        err << "zibbet: cannot write the export " << text::QuotedToken(path) << ": " << refusal
            << "; nothing was changed\n";
        return 1;
    }
    // No lock: every save file is replaced whole, so each read is of one save.
    if (!SavesReadable("export", err)) return 1;
    engine::Scene scene;
    ComposeScene(scene);
    ReadAllSaves();
    const std::string text = cloud::ExportText(cloud::CaptureGame());
    try {
        atomic_file::Replace(path,
                             std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    } catch (const std::exception& e) {
        err << "zibbet: cannot write the export " << text::QuotedToken(path) << ": "
            << text::EscapedControls(e.what()) << '\n';
        return 1;
    }
    out << "Exported the twelve records to " << text::QuotedToken(path) << '\n';
    return 0;
}

int ImportSave(const std::string& path, std::ostream& out, std::ostream& err) {
    const std::string name = text::QuotedToken(path);
    std::error_code error;
    const std::filesystem::file_type type = std::filesystem::status(path, error).type();
    if (type == std::filesystem::file_type::not_found) {
        err << "zibbet: cannot import " << name << ": no such file\n";
        return 1;
    }
    if (type != std::filesystem::file_type::regular) {
        err << "zibbet: cannot import " << name << ": "
            << (error ? text::EscapedControls(error.message())
                      : "it is " + KindOf(type) + ", not a regular file")
            << "\n";
        return 1;
    }
    cloud::GameRecords game;
    try {
        const auto bytes = atomic_file::ReadAll(path, cloud::kMaxSnapshotBytes * cloud::kSnapshotCount,
                                                atomic_file::Links::Follow);
        game = cloud::ReadExport(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    } catch (const std::exception& e) {
        err << "zibbet: cannot import " << name << ": " << text::EscapedControls(e.what())
            << "; nothing was changed\n";
        return 1;
    }
    std::optional<data_folder::Lock> held;
    try {
        held.emplace(SaveFolder());
    } catch (const std::exception& e) {
        err << "zibbet: cannot import " << name << ": " << text::EscapedControls(e.what())
            << "; nothing was changed\n";
        return 1;
    }
    if (!SavesReadable("import", err)) return 1;
    engine::Scene scene;
    ComposeScene(scene);
    ReadAllSaves();
    loaded_game::Apply(game);
    out << "Imported the twelve records from " << name << '\n';
    return 0;
}
