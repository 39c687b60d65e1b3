/*
 * Moves the game's records between the save files and a single export file, without running the
 * game. Both directions compose a full scene, because the managers that hold the records are
 * created with it, and then read every save into them. Export captures the records as text and
 * writes it; import parses its file first and applies the result last. Failures to read or write
 * the export file are reported on err with status 1.
 */
#include "app/save_transfer.h"

#include <filesystem>
#include <span>
#include <system_error>

#include "app/scene_composition.h"
#include "persistence/atomic_file.h"
#include "persistence/file_save_load.h"
#include "platform/engine/scene.h"
#include "platform/text/quoted_token.h"
#include "shell/cloud_snapshots.h"
#include "shell/loaded_game.h"

namespace {

// Every save read, so each holds what its file holds (or a new game's value) and may be written.
void ReadAllSaves() {
    // The instance exists once ComposeScene has run, which also points it at the lists it fills;
    // calling this earlier would dereference an unset instance.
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

}  // namespace

int ExportSave(const std::string& path, std::ostream& out, std::ostream& err) {
    engine::Scene scene;
    ComposeScene(scene);
    ReadAllSaves();
    const std::string text = cloud::ExportText(cloud::CaptureGame());
    try {
        atomic_file::Replace(path,
                             std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    } catch (const std::exception& e) {
        err << "zibbet: cannot write the export " << text::QuotedToken(path) << ": " << e.what() << '\n';
        return 1;
    }
    out << "Exported the twelve records to " << text::QuotedToken(path) << '\n';
    return 0;
}

int ImportSave(const std::string& path, std::ostream& out, std::ostream& err) {
    const std::string name = text::QuotedToken(path);
    std::error_code error;
    // The error_code overload does not throw, so a path that cannot be examined, or one that names
    // a folder, ends in the same message as an absent file.
    if (!std::filesystem::is_regular_file(path, error)) {
        err << "zibbet: cannot import " << name << ": no such file\n";
        return 1;
    }
    cloud::GameRecords game;
    // Reading and parsing finish before the scene is composed, since composing already creates the
    // data folder. A refused file therefore leaves the disk and the records as they were.
    try {
        const auto bytes = atomic_file::ReadAll(path, cloud::kMaxSnapshotBytes * cloud::kSnapshotCount);
        game = cloud::ReadExport(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    } catch (const std::exception& e) {
        err << "zibbet: cannot import " << name << ": " << e.what() << "; nothing was changed\n";
        return 1;
    }
    engine::Scene scene;
    ComposeScene(scene);
    // The local saves are read first so that Apply works on managers in the same state as after a
    // normal start; it then replaces their records with the imported ones.
    ReadAllSaves();
    loaded_game::Apply(game);
    out << "Imported the twelve records from " << name << '\n';
    return 0;
}
