// A whole game's records as text, and as a data folder's save files hold them, for tests that move
// games between devices.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "persistence/file_save_load.h"
#include "persistence/save_codec.h"
#include "persistence/save_files.h"
#include "shell/cloud_snapshots.h"

namespace game_records {

namespace fs = std::filesystem;
using cloud::GameRecords;

// The texts of every snapshot, the save stamps left out: they tell when a file was written.
inline std::string GameText(GameRecords game) {
    game.ad.SaveTime.clear();
    game.waitNemo.saveTime.clear();
    std::string all;
    for (int step = 1; step <= cloud::kSnapshotCount; ++step) all += cloud::SnapshotText(game, step) + "\n";
    return all;
}

// Empty when equal, else the texts around their first difference: whole games are long.
inline std::string Difference(const std::string& got, const std::string& want) {
    std::size_t at = 0;
    while (at < got.size() && at < want.size() && got[at] == want[at]) ++at;
    if (at == got.size() && at == want.size()) return "";
    const std::size_t from = at < 60 ? 0 : at - 60;
    return "got ..." + got.substr(from, 120) + "\nwant ..." + want.substr(from, 120);
}

template <class T>
void DecodeInto(const fs::path& file, T& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return;
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>()};
    out = save_codec::Decode<T>(bytes);
}

// What a data folder's save files hold; a file not written keeps the value `base` has.
inline GameRecords FromSaveFiles(const fs::path& dataDir, GameRecords game) {
    if (FileSaveLoad::instance != nullptr) FileSaveLoad::instance->WaitUntilWritten();
    const auto file = [&](std::string_view name) { return dataDir / ("Data" + std::string(name)); };
    DecodeInto(file(save_files::kSetting), game.setting);
    DecodeInto(file(save_files::kBattleInfo), game.battle);
    DecodeInto(file(save_files::kGame), game.game);
    DecodeInto(file(save_files::kGame2), game.game2);
    DecodeInto(file(save_files::kAd), game.ad);
    DecodeInto(file(save_files::kNemoCreate), game.nemoCreate);
    DecodeInto(file(save_files::kWaitNemo), game.waitNemo);
    DecodeInto(file(save_files::kNemo), game.board);
    DecodeInto(file(save_files::kQuest), game.quests);
    DecodeInto(file(save_files::kItem), game.items);
    DecodeInto(file(save_files::kReinForce), game.reinForces);
    DecodeInto(file(save_files::kNemoLevelUp), game.nemoLevels);
    return game;
}

}  // namespace game_records
