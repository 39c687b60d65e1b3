// The whole game as the cloud holds it: twelve snapshots named after the save files, each the UTF-8
// JSON text of one record or list, members by their field lists' names and order.
#pragma once

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/json_reader.h"
#include "state/saved_records.h"

namespace cloud {

inline constexpr int kSnapshotCount = 12;
inline constexpr std::size_t kMaxSnapshotBytes = std::size_t{1024} * 1024;

// Step 1 to 12: the save file's name without its leading "/".
std::string_view SnapshotName(int step);

// Every record and list a snapshot holds.
struct GameRecords {
    records::PlaySettingStru setting;
    records::PlayBattleInfoStru battle;
    records::PlayGameStru game;
    records::PlayGameStru2 game2;
    records::PlayAdStru ad;
    records::PlayNemoCreateStru nemoCreate;
    records::PlayWaitNemoStru waitNemo;
    std::vector<int> board;
    std::vector<records::struQuestList> quests;
    std::vector<records::struItemList> items;
    std::vector<records::struReinForceList> reinForces;
    std::vector<records::struNemoLevelList> nemoLevels;
};

// The game as it is now: ClsData and the lists of their owners.
GameRecords CaptureGame();

std::string SnapshotText(const GameRecords& game, int step);

// A snapshot that breaks a rule; the message names the snapshot and the rule.
class SnapshotError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Strict: at most 1 MiB of valid UTF-8 JSON, every member present with its type and no other,
// values in range (the board 40 cells of 0 to 38, open cells 17 to 40, floors from 1, counts from
// 0, big integers from 0), lists as long as their defaults. Replaces the step's part of `into`.
void ReadSnapshot(std::string_view text, int step, GameRecords& into);
void ReadSnapshot(const text::JsonValue& value, int step, GameRecords& into);

// All twelve in one JSON object keyed by snapshot name, for export and import.
std::string ExportText(const GameRecords& game);
// Every snapshot must be there; throws SnapshotError.
GameRecords ReadExport(std::string_view text);

}  // namespace cloud
