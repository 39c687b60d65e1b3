/*
 * Builds the scene that the save tests run in and gives them access to the files on disk. SetUp
 * points the game state at a fresh folder, builds the scene and runs the readers once, so a test
 * starts from the state of a new game. Writes may still be in progress when a write call returns,
 * so the helpers that look at the folder wait for them first. File names carry a leading slash
 * throughout and are appended to the folder as text.
 */
#include "persistence/save_fixture.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "platform/app/local_clock.h"
#include "progression/cls_item_create.h"
#include "progression/cls_nemo_level_up_create.h"
#include "progression/cls_quest_create.h"
#include "progression/cls_rein_force_cteate.h"
#include "state/cls_data.h"

void SaveFilesTest::SetUp() {
    data_ = root_ / "Data";
    std::filesystem::create_directories(data_);
    ClsData::ResetToInitial();
    ClsData::IsShowDebug = false;
    // The path has to be in place before the reads at the end of SetUp, and after the reset, which
    // works on the same global state.
    ClsData::G_RootPAthpersistentDataPath = data_.string();
    app::LocalClock::SetStart(kNow);

    BuildScene();
    ReadEveryFile();
}

void SaveFilesTest::BuildScene() {
    // Ends the old scene before the new one is constructed, so that two scenes never exist side by
    // side.
    scene_.reset();
    scene_ = std::make_unique<engine::Scene>();
    auto& managers = scene_->Create("Managers");
    auto& files = managers.CreateChild("FileSaveLoad").AddBehaviour<FileSaveLoad>();
    // The save files get the address of the owner's list, not a copy. Assigning a new list to the
    // owner keeps that address valid; ending the scene ends both sides together.
    files.LstItemData = &managers.CreateChild("ClsItemCreate").AddBehaviour<ClsItemCreate>().LstItemData;
    files.LstReinForceData =
        &managers.CreateChild("ClsReinForceCteate").AddBehaviour<ClsReinForceCteate>().LstReinForceData;
    files.LstNemoLevelUpData =
        &managers.CreateChild("ClsNemoLevelUpCreate").AddBehaviour<ClsNemoLevelUpCreate>().LstNemoLevelUpData;
    files.LstQuestData = &managers.CreateChild("ClsQuestCreate").AddBehaviour<ClsQuestCreate>().LstQuestData;
}

void SaveFilesTest::TearDown() {
    // The scene ends while the temporary folder member is still alive.
    scene_.reset();
}

// The wait sits here so that each helper that asks for a path also waits. The file name must start
// with a slash, because nothing is put between it and the folder.
std::string SaveFilesTest::PathOf(std::string_view file) const {
    WaitForTheDisk();
    return data_.string() + std::string(file);
}

void SaveFilesTest::WaitForTheDisk() {
    // With no instance there are no writes to wait for, so this returns at once.
    if (FileSaveLoad::instance != nullptr) FileSaveLoad::instance->WaitUntilWritten();
}

void SaveFilesTest::WriteBytes(std::string_view file, const std::vector<std::uint8_t>& bytes) const {
    // A new file rather than a truncated one, which ext4 would flush to the disk on close.
    std::filesystem::remove(PathOf(file));
    // The bytes go straight to the file, past the writers of the game, and the stream closes on
    // return, so a read that follows finds them complete.
    std::ofstream out(PathOf(file), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::uint8_t> SaveFilesTest::ReadBytes(std::string_view file) const {
    // A missing file gives an empty result rather than a failure.
    std::ifstream in(PathOf(file), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> SaveFilesTest::LogLines() const {
    WaitForTheDisk();
    std::ifstream in(data_ / "ErrorLog.log");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        // Cuts at the first "::" only, so "12:00::FileSaveLoad::X" becomes "FileSaveLoad::X". A
        // line without the mark is kept whole.
        const auto text = line.find("::");
        lines.push_back(text == std::string::npos ? line : line.substr(text + 2));
    }
    return lines;
}

std::vector<std::string> SaveFilesTest::FolderEntries() const {
    WaitForTheDisk();
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(data_))
        if (entry.path().filename() != "ErrorLog.log") {
            // Built up in steps: a literal plus a string trips a false warning of g++ 12 at -O2.
            std::string name = "/";
            name += entry.path().filename().string();
            names.push_back(std::move(name));
        }
    // A directory iterator promises no order, so the names are sorted to make results repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

// Does not wait for the disk itself; the helpers that look at the folder do.
void SaveFilesTest::WriteEveryFile() {
    Files().WriteFileSetting();
    Files().WriteFileBattleInfo();
    Files().WriteFileGame();
    Files().WriteFileGame2();
    Files().WriteFileAD();
    Files().WriteFileNemoCreate();
    Files().WriteFileWaitNemo();
    Files().WriteFileNemo();
    Files().WriteFileQuest();
    Files().WriteFileFileItem();
    Files().WriteFileReinForce();
    Files().WriteFileNemoLevelUP();
}

void SaveFilesTest::ReadEveryFile() {
    Files().ReadFileGame2();
    Files().ReadFileGame();
    Files().ReadFileSetting();
    Files().ReadFileBattleInfo();
    Files().ReadFileWaitNemo();
    Files().ReadFileAD();
    Files().ReadFileNemo();
    Files().ReadFileNemoCreate();
    Files().ReadFileItem();
    Files().ReadFileNemoLevelUP();
    Files().ReadFileReinForce();
    Files().ReadFileQuest();
}
