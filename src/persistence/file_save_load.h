// The twelve save files: one record or list each, written when it changes, read at start. A read only
// replaces what is in memory and says what it found; what that means for the game (credits for the
// time closed, the board's packing, prices, toggles, music) the caller applies.
#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <set>
#include <string_view>
#include <vector>

#include "persistence/save_writer.h"
#include "platform/engine/manager.h"
#include "platform/numeric/big_integer.h"
#include "state/saved_records.h"

class FileSaveLoad : public engine::Manager<FileSaveLoad> {
  public:
    enum class ReadResult {
        Loaded,        // the file's content replaced the record or list
        NothingSaved,  // no file, or an empty one: a record takes its reset values, a list stays as it was
        Damaged,       // unusable, and logged: a record takes its reset values, a list stays as it was
        Unreadable,    // as Damaged, but the file (perhaps whole) could not be read: it is never written
    };

    ~FileSaveLoad() override;

    // writers: each refuses, touching no file and logging nothing, until its file has been read in this
    // run, so that a run which never looked at a file (or could not) cannot overwrite what an earlier
    // run saved there
    void WriteFileSetting();
    void WriteFileBattleInfo();
    void WriteFileGame();
    void WriteFileGame2();
    void WriteFileAD();
    void WriteFileNemoCreate();
    void WriteFileWaitNemo();
    void WriteFileNemo();
    void WriteFileQuest();
    void WriteFileFileItem();
    void WriteFileReinForce();
    void WriteFileNemoLevelUP();

    // readers
    ReadResult ReadFileSetting();
    ReadResult ReadFileBattleInfo();
    ReadResult ReadFileGame();
    ReadResult ReadFileGame2();
    ReadResult ReadFileAD();
    ReadResult ReadFileNemoCreate();
    ReadResult ReadFileWaitNemo();
    ReadResult ReadFileNemo();
    ReadResult ReadFileQuest();
    ReadResult ReadFileItem();
    // A list of fewer entries than the wait-time reinforcement's is damaged, though it was taken.
    ReadResult ReadFileReinForce();
    ReadResult ReadFileNemoLevelUP();

    // How many times the file has been written in this run (its name as in save_files).
    long WriteCount(std::string_view file) const;

    // "FOLDER: REASON" while the last save written failed; empty once one succeeds.
    std::string SaveTrouble() const { return writer_->Trouble(); }
    bool SavesTroubled() const { return writer_->Troubled(); }
    // Returns once every write handed over so far is on the disk, or has failed and been logged.
    void WaitUntilWritten();
    // Replaces the files through `replace` from now on, after the writes handed over so far, saves
    // waiting `delay` first; for tests that hold the disk up.
    void SetReplace(SaveWriter::Replace replace, std::chrono::milliseconds delay = files::WriteBehindDelay());
    // Whether the saves go all the way to the disk from now on; a throw-away data folder does without.
    void SetFlushToDisk(bool flush);

    // reset values of a new game
    void SetSettingInfoInit();
    void SetBattleInfoInit();
    void SetGameInfoInit();
    void SetGameInfo2Init();
    void SetAdInfoInit();
    void SetNemoCreateInfoInit();
    void SetWaitNemoInfoInit();
    void SetNemoInfoInit();

    // creation prices
    void GetDiaCount();
    void GetFragCond();
    void SetNemoCreateCond();

    // the list owners' lists, scene-set
    std::vector<records::struQuestList>* LstQuestData = nullptr;
    std::vector<records::struItemList>* LstItemData = nullptr;
    std::vector<records::struReinForceList>* LstReinForceData = nullptr;
    std::vector<records::struNemoLevelList>* LstNemoLevelUpData = nullptr;

    // Writes go to the disk on their own thread; the frame hands over the saves that have waited
    // and logs the failures.
    void Update() override;

  protected:
    void Awake() override;

  private:
    void LogWriteFailures();
    // `get` gives what to save (null for a list the scene did not hand over).
    template <class Get>
    void Save(const char* operation, bool blank, std::string_view file, Get get);
    template <class Value, class Check>
    ReadResult ReadRecord(const char* operation, std::string_view file, Value& into,
                          void (FileSaveLoad::*reset)(), Check check);
    template <class Row>
    ReadResult ReadList(const char* operation, std::string_view file, std::vector<Row>* into);

    void MarkRead(std::string_view file, ReadResult result);

    std::set<std::string_view> read_;  // the files whose last read in this run could open them
    std::unique_ptr<SaveWriter> writer_ = std::make_unique<SaveWriter>();
    std::map<std::string_view, long, std::less<>> writes_;
};
