// A scene holding the save files and the owners of the saved lists, over a fresh data folder, after the
// reads of a new game.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "persistence/file_save_load.h"
#include "persistence/save_codec.h"
#include "persistence/save_files.h"
#include "platform/engine/scene.h"
#include "support/temp_folder.h"

class SaveFilesTest : public ::testing::Test {
  protected:
    // 2026-03-01 12:00:00, local
    static constexpr std::int64_t kNow = 1'772'366'400;

    void SetUp() override;
    void TearDown() override;
    // A new scene, whose save files have not been read yet.
    void BuildScene();

    FileSaveLoad& Files() { return *FileSaveLoad::instance; }
    // Every helper that looks at the folder first waits for the writes handed over so far.
    static void WaitForTheDisk();
    std::string PathOf(std::string_view file) const;
    void WriteBytes(std::string_view file, const std::vector<std::uint8_t>& bytes) const;
    std::vector<std::uint8_t> ReadBytes(std::string_view file) const;
    template <class T>
    void WriteValue(std::string_view file, const T& value) const {
        WriteBytes(file, save_codec::Encode(value));
    }
    // Lines of the error log, without their time prefix.
    std::vector<std::string> LogLines() const;
    // Everything in the data folder but the error log.
    std::vector<std::string> FolderEntries() const;

    void WriteEveryFile();
    // Every reader, in the order of the title, the game start and the quest list.
    void ReadEveryFile();

    TempFolder folder_{"save"};
    const std::filesystem::path& root_ = folder_.Path();
    std::filesystem::path data_;
    std::unique_ptr<engine::Scene> scene_;
};
