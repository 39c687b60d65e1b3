// A scene holding what the save files touch (their owners, the settings toggles, the music, the
// offline popup, the board controller for reward amounts) over a fresh data folder.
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
#include "platform/audio/audio_source.h"
#include "platform/engine/scene.h"
#include "platform/ui/toggle.h"

class SaveFilesTest : public ::testing::Test {
  protected:
    // 2026-03-01 12:00:00, local
    static constexpr std::int64_t kNow = 1'772'366'400;

    void SetUp() override;
    void TearDown() override;

    FileSaveLoad& Files() { return *FileSaveLoad::instance; }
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
    // The title's reads, the game start's, and the quest list's.
    void ReadEveryFile();

    std::filesystem::path root_;
    std::filesystem::path data_;
    std::unique_ptr<engine::Scene> scene_;
    ui::Toggle* bgm_ = nullptr;
    ui::Toggle* effect_ = nullptr;
    ui::Toggle* langE_ = nullptr;
    ui::Toggle* langK_ = nullptr;
    // "ToggleLangK on" and such, in the order the toggles told of them.
    std::vector<std::string> toggleChanges_;
    int changesWhileAccepting_ = 0;  // changes heard while G_SettingFlag was true
    audio::AudioSource* music_ = nullptr;
    engine::GameObject* offlinePanel_ = nullptr;
};
