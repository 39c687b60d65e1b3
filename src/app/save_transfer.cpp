#include "app/save_transfer.h"

#include <filesystem>
#include <optional>
#include <span>
#include <system_error>

#include "app/scene_composition.h"
#include "persistence/atomic_file.h"
#include "persistence/data_folder.h"
#include "persistence/file_save_load.h"
#include "platform/app/data_paths.h"
#include "platform/engine/scene.h"
#include "platform/text/quoted_token.h"
#include "shell/cloud_snapshots.h"
#include "shell/loaded_game.h"

namespace {

// Every save read, so each holds what its file holds (or a new game's value) and may be written.
void ReadAllSaves() {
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

int ExportSave(const std::string& path, std::ostream& out, std::ostream& err) {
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
    if (!std::filesystem::is_regular_file(path, error)) {
        err << "zibbet: cannot import " << name << ": no such file\n";
        return 1;
    }
    cloud::GameRecords game;
    try {
        const auto bytes = atomic_file::ReadAll(path, cloud::kMaxSnapshotBytes * cloud::kSnapshotCount);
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
