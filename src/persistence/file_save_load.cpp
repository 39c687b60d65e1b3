/*
 * Moves the game's records and lists between memory and their save files. Each reader waits for
 * pending writes, loads and decodes its file, and replaces the value in memory only after the
 * checks have passed. Each writer goes through Save, which encodes at once and leaves the disk
 * work to writer_. The two sides share read_: a read puts its file there unless it could not be
 * opened or read, and Save does nothing for a file that is not in it, so a file's read has to come
 * before its first write. Update has to run each frame to send off waiting saves and log failed
 * ones.
 */
#include "persistence/file_save_load.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>

#include "persistence/save_codec.h"
#include "persistence/save_files.h"
#include "persistence/save_stamp.h"
#include "platform/engine/scene.h"
#include "platform/files/atomic_file.h"
#include "state/cls_data.h"
#include "state/guard.h"
#include "state/price_ladder.h"

namespace {

// Our files are a few KiB; anything near this is damage, and is not worth the memory.
constexpr std::size_t kMaxFileBytes = std::size_t{1} << 20;

// The writers that have always logged with a blank before the "=".
constexpr bool kBlank = true;

// Starts the log lines of an operation: Prefix("WriteFileAD", true) gives
// "FileSaveLoad::WriteFileAD =", and without the blank "FileSaveLoad::WriteFileAD=".
std::string Prefix(const char* operation, bool blank = false) {
    return std::string("FileSaveLoad::") + operation + (blank ? " =" : "=");
}

// No separator is put between the two parts, so the folder or the file name has to bring it.
std::string PathOf(std::string_view file) {
    return ClsData::G_RootPAthpersistentDataPath + std::string(file);
}

// The file's value, or nothing when the file is missing or empty.
template <class Value>
std::optional<Value> Load(std::string_view file) {
    const std::vector<std::uint8_t> bytes =
        atomic_file::ReadAll(PathOf(file), kMaxFileBytes, save_files::kLinks);
    // Zero bytes must not reach the decoder: a missing file would then count as damage instead of
    // as nothing saved.
    if (bytes.empty()) return std::nullopt;
    return save_codec::Decode<Value>(bytes);
}

// As Load; a file that could not be read (permission, I/O) marks `result` so before the failure goes on.
template <class Value>
std::optional<Value> LoadReadable(std::string_view file, FileSaveLoad::ReadResult& result) {
    try {
        return Load<Value>(file);
    } catch (const std::system_error&) {
        // Only a system_error marks the file Unreadable and so closed to writes. Any other
        // failure, such as bytes that do not decode, passes through with `result` as the caller
        // set it, which is Damaged in both kinds of read.
        result = FileSaveLoad::ReadResult::Unreadable;
        throw;
    }
}

// For records that need no check beyond those made while decoding.
constexpr auto kNoCheck = [](const auto& /*read*/) {};

// Throws unless the grid has at least G_NemoTrainingCountMax cells and the first that many hold
// valid ranks. A longer grid passes, and its surplus cells are not looked at.
void CheckBoard(const std::vector<int>& grid) {
    const auto cells = static_cast<std::size_t>(ClsData::G_NemoTrainingCountMax);
    if (grid.size() < cells) {
        throw std::length_error("board of " + std::to_string(grid.size()) + " cells, not " +
                                std::to_string(cells));
    }
    // A cell holds a row of the unit table; anything else would send the board past its end.
    if (std::any_of(grid.begin(), grid.begin() + static_cast<std::ptrdiff_t>(cells),
                    [](int v) { return v < 0 || v > records::kTopRankValue; })) {
        throw std::out_of_range("board holds a rank value outside 0.." +
                                std::to_string(records::kTopRankValue));
    }
}

// Cells past the board would fail the unit set-up at every start: they go, with a word, and the read
// goes on with the first ones.
void CheckAndCutBoard(std::vector<int>& grid) {
    // The check comes first, so a short board has already thrown when the sizes are compared
    // below. If the maximum were 20, a board of 23 cells would lose its last 3, whatever they
    // hold, and one of 19 would be refused.
    CheckBoard(grid);
    const auto cells = static_cast<std::size_t>(ClsData::G_NemoTrainingCountMax);
    if (grid.size() <= cells) return;
    LogMgr::ShowLog(Prefix("ReadFileNemo") + "board of " + std::to_string(grid.size()) + " cells, the last " +
                        std::to_string(grid.size() - cells) + " dropped",
                    true, 1);
    grid.resize(cells);
}

// The locale rules of POSIX: the first of these that is set decides.
bool SystemLanguageIsKorean() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // An empty variable counts as unset, but the first one with text settles it even when it
        // is not Korean: LC_ALL=en_US.UTF-8 with LANG=ko_KR.UTF-8 gives false.
        if (value != nullptr && *value != '\0') return std::string_view(value).starts_with("ko");
    }
    return false;
}

}  // namespace

// `get` is called only once the file is known to have been read, so the time stamps that some
// writers set inside it change only when a save is really attempted. `file` is kept as a view in
// read_ and writes_, so its text has to outlive this object, as a constant's does.
template <class Get>
void FileSaveLoad::Save(const char* operation, bool blank, std::string_view file, Get get) {
    if (!read_.contains(file)) return;
    GuardText(Prefix(operation, blank), [&] {
        const auto* value = get();
        if (value == nullptr) throw std::logic_error("no list in the scene");
        // Encoding here, before the hand-over, fixes the saved content: changes made to the record
        // while the save waits do not get into it.
        writer_->Write(PathOf(file), save_codec::Encode(*value), Prefix(operation, blank));
        // Reached only if neither the encoding nor the hand-over threw.
        ++writes_[file];
    });
}

// Counts the saves that Save handed to the writer, whatever then becomes of them on the disk; a
// file without one gives 0.
long FileSaveLoad::WriteCount(std::string_view file) const {
    const auto found = writes_.find(file);
    return found != writes_.end() ? found->second : 0;
}

// A record read that fails part way leaves the record at its reset values, then logs.
template <class Value, class Check>
FileSaveLoad::ReadResult FileSaveLoad::ReadRecord(const char* operation, std::string_view file, Value& into,
                                                  void (FileSaveLoad::*reset)(), Check check) {
    // A save of this file may still be waiting; reading past it would bring back older content
    // over newer.
    WaitUntilWritten();
    // Damaged is the starting value, so an exception at any later step leaves the right answer
    // without a catch for each kind.
    ReadResult result = ReadResult::Damaged;
    GuardText(Prefix(operation), [&] {
        try {
            std::optional<Value> saved = LoadReadable<Value>(file, result);
            if (!saved) {
                (this->*reset)();
                result = ReadResult::NothingSaved;
                return;
            }
            // Runs on the decoded copy before it is moved into place, so a refused value never
            // reaches the record. The check may also alter the copy, as the board's does when it
            // cuts surplus cells.
            check(*saved);
            into = std::move(*saved);
            result = ReadResult::Loaded;
        } catch (...) {
            (this->*reset)();
            // Passed on after the reset so that GuardText can log the cause.
            throw;
        }
    });
    MarkRead(file, result);
    return result;
}

// A damaged or missing file counts as read, so the next save may replace it. An unreadable one is
// taken out even if an earlier read in this run had succeeded, which stops its writer until a
// later read gets through.
void FileSaveLoad::MarkRead(std::string_view file, ReadResult result) {
    if (result == ReadResult::Unreadable)
        read_.erase(file);
    else
        read_.insert(file);
}

// The list reads leave the owner's list as it was when nothing usable was saved.
template <class Row>
FileSaveLoad::ReadResult FileSaveLoad::ReadList(const char* operation, std::string_view file,
                                                std::vector<Row>* into) {
    WaitUntilWritten();
    ReadResult result = ReadResult::Damaged;
    GuardText(Prefix(operation), [&] {
        // Thrown before the file is touched, so the result stays Damaged.
        if (into == nullptr) throw std::logic_error("no list in the scene");
        std::optional<std::vector<Row>> saved = LoadReadable<std::vector<Row>>(file, result);
        if (!saved) {
            result = ReadResult::NothingSaved;
            return;
        }
        *into = std::move(*saved);
        result = ReadResult::Loaded;
    });
    MarkRead(file, result);
    return result;
}

// writers

void FileSaveLoad::WriteFileSetting() {
    Save("WriteFileSetting", kBlank, save_files::kSetting, [] { return &ClsData::PlaySetting; });
}

void FileSaveLoad::WriteFileBattleInfo() {
    Save("WriteFileBattleInfo", !kBlank, save_files::kBattleInfo, [] { return &ClsData::PlayBattleInfo; });
}

void FileSaveLoad::WriteFileGame() {
    Save("WriteFileGame", !kBlank, save_files::kGame, [] { return &ClsData::PlayGameInfo; });
}

void FileSaveLoad::WriteFileGame2() {
    Save("WriteFileGame2", !kBlank, save_files::kGame2, [] { return &ClsData::PlayGameInfo2; });
}

void FileSaveLoad::WriteFileAD() {
    Save("WriteFileAD", kBlank, save_files::kAd, [] {
        // Stamps the live record, not a copy, so that memory and file carry the same time of
        // saving.
        ClsData::PlayAdInfo.SaveTime = save_stamp::Now();
        return &ClsData::PlayAdInfo;
    });
}

void FileSaveLoad::WriteFileNemoCreate() {
    Save("WriteFileNemoCreate", kBlank, save_files::kNemoCreate, [] { return &ClsData::PlayNemoCreateInfo; });
}

void FileSaveLoad::WriteFileWaitNemo() {
    Save("WriteFileWaitNemo", kBlank, save_files::kWaitNemo, [] {
        ClsData::PlayWaitNemoInfo.saveTime = save_stamp::Now();
        return &ClsData::PlayWaitNemoInfo;
    });
}

void FileSaveLoad::WriteFileNemo() {
    Save("WriteFileNemo", kBlank, save_files::kNemo, [] { return &ClsData::gridUse; });
}

// This and the next three writers save lists through pointers that the scene sets. The pointer is
// looked up at the time of the save, and a null one ends in Save's exception instead of a write.
void FileSaveLoad::WriteFileQuest() {
    Save("WriteFileQuest", !kBlank, save_files::kQuest, [this] { return LstQuestData; });
}

// Writes the same file that ReadFileItem reads, though the two names differ.
void FileSaveLoad::WriteFileFileItem() {
    Save("WriteFileFileItem", kBlank, save_files::kItem, [this] { return LstItemData; });
}

void FileSaveLoad::WriteFileReinForce() {
    Save("WriteFileReinForce", kBlank, save_files::kReinForce, [this] { return LstReinForceData; });
}

void FileSaveLoad::WriteFileNemoLevelUP() {
    Save("WriteFileNemoLevelUP", kBlank, save_files::kNemoLevelUp, [this] { return LstNemoLevelUpData; });
}

// readers

FileSaveLoad::ReadResult FileSaveLoad::ReadFileSetting() {
    return ReadRecord("ReadFileSetting", save_files::kSetting, ClsData::PlaySetting,
                      &FileSaveLoad::SetSettingInfoInit, kNoCheck);
}

FileSaveLoad::ReadResult FileSaveLoad::ReadFileBattleInfo() {
    return ReadRecord("ReadFileBattleInfo", save_files::kBattleInfo, ClsData::PlayBattleInfo,
                      &FileSaveLoad::SetBattleInfoInit, kNoCheck);
}

FileSaveLoad::ReadResult FileSaveLoad::ReadFileGame() {
    return ReadRecord("ReadFileGame", save_files::kGame, ClsData::PlayGameInfo,
                      &FileSaveLoad::SetGameInfoInit, kNoCheck);
}

FileSaveLoad::ReadResult FileSaveLoad::ReadFileGame2() {
    return ReadRecord("ReadFileGame2", save_files::kGame2, ClsData::PlayGameInfo2,
                      &FileSaveLoad::SetGameInfo2Init, kNoCheck);
}

// If the stamp check throws, the whole record is given up for its reset values, not just the
// stamp.
FileSaveLoad::ReadResult FileSaveLoad::ReadFileAD() {
    return ReadRecord("ReadFileAD", save_files::kAd, ClsData::PlayAdInfo, &FileSaveLoad::SetAdInfoInit,
                      [](const ClsData::PlayAdStru& slots) { save_stamp::Check(slots.SaveTime); });
}

FileSaveLoad::ReadResult FileSaveLoad::ReadFileNemoCreate() {
    return ReadRecord("ReadFileNemoCreate", save_files::kNemoCreate, ClsData::PlayNemoCreateInfo,
                      &FileSaveLoad::SetNemoCreateInfoInit, kNoCheck);
}

FileSaveLoad::ReadResult FileSaveLoad::ReadFileWaitNemo() {
    return ReadRecord("ReadFileWaitNemo", save_files::kWaitNemo, ClsData::PlayWaitNemoInfo,
                      &FileSaveLoad::SetWaitNemoInfoInit,
                      [](const ClsData::PlayWaitNemoStru& pool) { save_stamp::Check(pool.saveTime); });
}

FileSaveLoad::ReadResult FileSaveLoad::ReadFileNemo() {
    return ReadRecord("ReadFileNemo", save_files::kNemo, ClsData::gridUse, &FileSaveLoad::SetNemoInfoInit,
                      CheckAndCutBoard);
}

FileSaveLoad::ReadResult FileSaveLoad::ReadFileQuest() {
    return ReadList("ReadFileQuest", save_files::kQuest, LstQuestData);
}

FileSaveLoad::ReadResult FileSaveLoad::ReadFileItem() {
    return ReadList("ReadFileItem", save_files::kItem, LstItemData);
}

FileSaveLoad::ReadResult FileSaveLoad::ReadFileNemoLevelUP() {
    return ReadList("ReadFileNemoLevelUP", save_files::kNemoLevelUp, LstNemoLevelUpData);
}

FileSaveLoad::ReadResult FileSaveLoad::ReadFileReinForce() {
    // The list is looked up by position, so entry 4 needs at least five rows: a list of 4 is
    // reported as Damaged, one of 5 passes. ReadList has already marked the file as read, so it
    // can still be written.
    constexpr std::size_t kWaitKind = 4;
    const ReadResult result = ReadList("ReadFileReinForce", save_files::kReinForce, LstReinForceData);
    // Loaded has to be tested first: it proves that LstReinForceData is not null.
    if (result == ReadResult::Loaded && LstReinForceData->size() <= kWaitKind) {
        LogMgr::ShowLog(Prefix("ReadFileReinForce") + "reinforcement list of " +
                            std::to_string(LstReinForceData->size()) + " entries has no wait time",
                        true, 1);
        return ReadResult::Damaged;
    }
    return result;
}

void FileSaveLoad::Awake() {
    // Going to the background and quitting end with every save on the disk.
    GetScene().SetSettle([this] { WaitUntilWritten(); });
}

// Only the current instance clears the scene's callback, since another one being destroyed would
// remove a callback that is still needed. The callback captures `this`, so it has to go before the
// object does.
FileSaveLoad::~FileSaveLoad() {
    if (instance != this) return;
    GetScene().SetSettle({});
    WaitUntilWritten();
}

void FileSaveLoad::Update() {
    writer_->WriteDue();
    LogWriteFailures();
}

// Blocks the caller until the writer is done, and logs afterwards so that failures among the
// awaited writes are reported too.
void FileSaveLoad::WaitUntilWritten() {
    writer_->WaitUntilWritten();
    LogWriteFailures();
}

// The wait lets earlier saves finish through the old function and gets their failures logged
// before the old writer is destroyed.
void FileSaveLoad::SetReplace(SaveWriter::Replace replace, std::chrono::milliseconds delay) {
    WaitUntilWritten();
    writer_ = std::make_unique<SaveWriter>(std::move(replace), delay);
}

// Builds a new writer, so a function or delay given to SetReplace before is dropped.
void FileSaveLoad::SetFlushToDisk(bool flush) {
    WaitUntilWritten();
    writer_ = std::make_unique<SaveWriter>(atomic_file::ReplaceOptions{.flushToDisk = flush});
}

void FileSaveLoad::LogWriteFailures() {
    for (const std::string& line : writer_->TakeFailures()) LogMgr::ShowLog(line, true, 1);
}

// reset values

void FileSaveLoad::SetSettingInfoInit() {
    auto& setting = ClsData::PlaySetting;
    setting.FirstGame = true;
    setting.G_SoundEffectFlag = true;
    setting.G_SoundBgmFlag = true;
    setting.LangSelect = SystemLanguageIsKorean() ? 1 : 0;
}

void FileSaveLoad::SetBattleInfoInit() {
    ClsData::PlayBattleInfo = {1, 1, 1};
}

// Sets the members in place, so one added to the record needs a line here, or it keeps its old
// value through a reset.
void FileSaveLoad::SetGameInfoInit() {
    auto& game = ClsData::PlayGameInfo;
    game.G_Money = BigInteger(1000000);
    game.G_RedDia = BigInteger(1000);
    game.G_Fragment = BigInteger(1000);
    game.G_GameCurrPlayTime = 0;
    game.G_NemoRankUPCount = 0;
    game.G_NemoReStartCount = 0;
    game.G_AdViewCount = 0;
    game.G_MaxRank = 9;
}

void FileSaveLoad::SetGameInfo2Init() {
    ClsData::PlayGameInfo2.G_OfflineAmt = BigInteger(50000);
}

void FileSaveLoad::SetAdInfoInit() {
    auto& slots = ClsData::PlayAdInfo;
    slots.G_AD00WaitTimeRest = 900;
    slots.G_AD01WaitTimeRest = 0;
    slots.G_AD02WaitTimeRest = 0;
    slots.G_AD03WaitTimeRest = 0;
    slots.G_AD04WaitTimeRest = 0;
    slots.G_AD05WaitTimeRest = 0;
    slots.G_AD06WaitTimeRest = 0;
}

// The prices are not part of the saved record, so they are put back along with the counts. A
// successful read leaves them alone, and the caller has to run SetNemoCreateCond for the first
// two.
void FileSaveLoad::SetNemoCreateInfoInit() {
    ClsData::PlayNemoCreateInfo = {BigInteger(0), BigInteger(0), BigInteger(0)};
    ClsData::G_NemoCreateDiaCond = ClsData::G_NemoCreateDiaCondStd;
    ClsData::G_NemoCreateFragCond = ClsData::G_NemoCreateFragCondStd;
    ClsData::G_NemoCreateMoneyCond = ClsData::G_NemoCreateMoneyCondStd;
}

void FileSaveLoad::SetWaitNemoInfoInit() {
    auto& pool = ClsData::PlayWaitNemoInfo;
    pool.G_WaitTime = 7;
    pool.G_WaitTimeRest = 7;
    // Otherwise the stamp of the record being replaced would live on beside the new values.
    pool.saveTime.clear();
    pool.G_NemoCreateUPCount = 1;
    pool.G_NemoTrainingCount = 17;
    pool.G_NemoWaitCount = 20;
    pool.G_NemoWaitTotCount = 20;
}

// Also sets G_MaxRank to 9, the rank of the one filled cell. That member belongs to PlayGameInfo,
// so a ReadFileGame that loads afterwards replaces it. G_NemoTrainingCountMax has to be at least 1
// for the first cell to exist.
void FileSaveLoad::SetNemoInfoInit() {
    ClsData::gridUse.assign(static_cast<std::size_t>(ClsData::G_NemoTrainingCountMax), 0);
    ClsData::gridUse[0] = 9;
    ClsData::PlayGameInfo.G_MaxRank = 9;
}

// creation prices

void FileSaveLoad::GetDiaCount() {
    // Returns nothing despite its name: it works out the price from the saved count, so it has to
    // run again after the count changes.
    ClsData::G_NemoCreateDiaCond = LadderPrice(ClsData::PlayNemoCreateInfo.G_NemoCreateDiaCount);
}

void FileSaveLoad::GetFragCond() {
    ClsData::G_NemoCreateFragCond = LadderPrice(ClsData::PlayNemoCreateInfo.G_NemoCreateFragCount);
}

void FileSaveLoad::SetNemoCreateCond() {
    GetDiaCount();
    GetFragCond();
}
