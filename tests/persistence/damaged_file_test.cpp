// Nothing saved, or something unusable saved: the reset values (or the lists as built) and one log line.
#include <gtest/gtest.h>

#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "persistence/record_text.h"
#include "persistence/save_fixture.h"
#include "progression/cls_item_create.h"
#include "progression/cls_nemo_level_up_create.h"
#include "progression/cls_quest_create.h"
#include "progression/cls_rein_force_cteate.h"
#include "state/cls_data.h"

namespace {

using record_text::Text;

// Every file the game saves. A new one has to be added here and to kReads below, or the tests for
// empty and damaged files pass it by.
const std::vector<std::string_view> kAllFiles = {
    save_files::kSetting, save_files::kBattleInfo, save_files::kGame,      save_files::kGame2,
    save_files::kAd,      save_files::kNemoCreate, save_files::kWaitNemo,  save_files::kNemo,
    save_files::kQuest,   save_files::kItem,       save_files::kReinForce, save_files::kNemoLevelUp};

// Absent files and empty files must lead to the same new game, so both tests share one set of
// expectations.
struct NothingSaved : SaveFilesTest {
    void ExpectNewGame() {
        ReadEveryFile();

        EXPECT_EQ(Text(ClsData::PlayBattleInfo), Text(ClsData::PlayBattleInfoStru{1, 1, 1}));
        const auto& game = ClsData::PlayGameInfo;
        // The reset rate is 50000 a minute, so an offline credit paid by mistake would lift the
        // purse above 1000000.
        EXPECT_EQ(game.G_Money, 1000000) << "no offline money either";
        EXPECT_EQ(game.G_RedDia, 1000);
        EXPECT_EQ(game.G_Fragment, 1000);
        // Agrees with the board below, whose one unit is of rank 9.
        EXPECT_EQ(game.G_MaxRank, 9);
        EXPECT_EQ(game.G_GameCurrPlayTime, 0.0f);
        EXPECT_EQ(ClsData::PlayGameInfo2.G_OfflineAmt, 50000);
        const auto& slots = ClsData::PlayAdInfo;
        EXPECT_EQ(
            std::vector<float>({slots.G_AD00WaitTimeRest, slots.G_AD01WaitTimeRest, slots.G_AD02WaitTimeRest,
                                slots.G_AD03WaitTimeRest, slots.G_AD04WaitTimeRest, slots.G_AD05WaitTimeRest,
                                slots.G_AD06WaitTimeRest}),
            std::vector<float>({900, 0, 0, 0, 0, 0, 0}));
        // The pool starts full, 20 of 20, with a whole wait ahead. The text covers the stamp as
        // well, which stays empty in a reset record until a write fills it.
        EXPECT_EQ(Text(ClsData::PlayWaitNemoInfo),
                  Text(ClsData::PlayWaitNemoStru{20, 20, 7.0f, 7.0f, "", 17, 1}));
        std::vector<int> board(40, 0);
        board[0] = 9;
        EXPECT_EQ(ClsData::gridUse, board);
        EXPECT_EQ(ClsData::PlayNemoCreateInfo.G_NemoCreateDiaCount, 0);
        // The two conditions are kept outside PlayNemoCreateInfo, so comparing that record would
        // not cover them. They are 1 while the count is 0.
        EXPECT_EQ(ClsData::G_NemoCreateDiaCond, 1);
        EXPECT_EQ(ClsData::G_NemoCreateFragCond, 1);
        EXPECT_TRUE(ClsData::PlaySetting.FirstGame);
        // the lists stay as their owners built them
        EXPECT_EQ(Text(ClsQuestCreate::instance->LstQuestData), Text(ClsQuestCreate::DefaultList()));
        EXPECT_EQ(Text(ClsItemCreate::instance->LstItemData), Text(ClsItemCreate::DefaultList()));
        EXPECT_EQ(Text(ClsReinForceCteate::instance->LstReinForceData),
                  Text(ClsReinForceCteate::DefaultList()));
        EXPECT_EQ(Text(ClsNemoLevelUpCreate::instance->LstNemoLevelUpData),
                  Text(ClsNemoLevelUpCreate::DefaultList()));
        // Having nothing saved is a normal start and not an error, so no read may log.
        EXPECT_EQ(LogLines(), std::vector<std::string>{});
    }
};

TEST_F(NothingSaved, FirstStartIsANewGame) {
    ExpectNewGame();
}

TEST_F(NothingSaved, ZeroByteFilesAreNoFiles) {
    // A file of no bytes counts as absent: reset values and no log line. From one byte on,
    // unusable content is damage and is logged.
    for (const auto file : kAllFiles) WriteBytes(file, {});
    ExpectNewGame();
}

// Everything a read can change, to put back between spoilt reads.
struct State {
    // The initializers copy the live data, so constructing a State takes the snapshot. A newly
    // saved record needs a member here and a line in both Put and Text; left out, its changes
    // would leak from one spoilt read into the next or go unseen.
    ClsData::PlaySettingStru setting = ClsData::PlaySetting;
    ClsData::PlayBattleInfoStru battle = ClsData::PlayBattleInfo;
    ClsData::PlayGameStru game = ClsData::PlayGameInfo;
    ClsData::PlayGameStru2 game2 = ClsData::PlayGameInfo2;
    ClsData::PlayAdStru slots = ClsData::PlayAdInfo;
    ClsData::PlayNemoCreateStru create = ClsData::PlayNemoCreateInfo;
    ClsData::PlayWaitNemoStru pool = ClsData::PlayWaitNemoInfo;
    std::vector<int> board = ClsData::gridUse;
    // These four read through the owners' instances, so no State may be constructed before the
    // owners exist.
    save_codec::QuestList quests = ClsQuestCreate::instance->LstQuestData;
    save_codec::ItemList items = ClsItemCreate::instance->LstItemData;
    save_codec::ReinForceList reinforce = ClsReinForceCteate::instance->LstReinForceData;
    save_codec::NemoLevelList levels = ClsNemoLevelUpCreate::instance->LstNemoLevelUpData;

    // Copies the snapshot back and keeps it, so one State can restore the game any number of
    // times.
    void Put() const {
        ClsData::PlaySetting = setting;
        ClsData::PlayBattleInfo = battle;
        ClsData::PlayGameInfo = game;
        ClsData::PlayGameInfo2 = game2;
        ClsData::PlayAdInfo = slots;
        ClsData::PlayNemoCreateInfo = create;
        ClsData::PlayWaitNemoInfo = pool;
        ClsData::gridUse = board;
        ClsQuestCreate::instance->LstQuestData = quests;
        ClsItemCreate::instance->LstItemData = items;
        ClsReinForceCteate::instance->LstReinForceData = reinforce;
        ClsNemoLevelUpCreate::instance->LstNemoLevelUpData = levels;
    }
    // One string for the whole state, so a single comparison also shows when a failed read touched
    // a record that is not its own. Inside this struct the name Text means this method, hence the
    // qualified calls.
    std::string Text() const {
        return record_text::Text(setting) + "|" + record_text::Text(battle) + "|" + record_text::Text(game) +
               "|" + record_text::Text(game2) + "|" + record_text::Text(slots) + "|" +
               record_text::Text(create) + "|" + record_text::Text(pool) + "|" + record_text::Text(board) +
               "|" + record_text::Text(quests) + "|" + record_text::Text(items) + "|" +
               record_text::Text(reinforce) + "|" + record_text::Text(levels);
    }
};

// One row per save file, so the same damage can be tried on every read method. The read and the
// reset are pointers to members and are called on Files().
struct SpoiltRead {
    std::string_view file;
    FileSaveLoad::ReadResult (FileSaveLoad::*read)();
    void (FileSaveLoad::*reset)();  // null for the lists, which a failed read leaves alone
    // The closing "=" is part of the prefix: without it, a line from ReadFileGame2 would pass for
    // one from ReadFileGame.
    std::string logPrefix;
};

// The order matters to the test of foreign content, which feeds each read the file of the next row
// and feeds the last read the file of the first. Neighbours must therefore hold different classes.
const SpoiltRead kReads[] = {
    {save_files::kSetting, &FileSaveLoad::ReadFileSetting, &FileSaveLoad::SetSettingInfoInit,
     "FileSaveLoad::ReadFileSetting="},
    {save_files::kBattleInfo, &FileSaveLoad::ReadFileBattleInfo, &FileSaveLoad::SetBattleInfoInit,
     "FileSaveLoad::ReadFileBattleInfo="},
    {save_files::kGame, &FileSaveLoad::ReadFileGame, &FileSaveLoad::SetGameInfoInit,
     "FileSaveLoad::ReadFileGame="},
    {save_files::kGame2, &FileSaveLoad::ReadFileGame2, &FileSaveLoad::SetGameInfo2Init,
     "FileSaveLoad::ReadFileGame2="},
    {save_files::kAd, &FileSaveLoad::ReadFileAD, &FileSaveLoad::SetAdInfoInit, "FileSaveLoad::ReadFileAD="},
    {save_files::kNemoCreate, &FileSaveLoad::ReadFileNemoCreate, &FileSaveLoad::SetNemoCreateInfoInit,
     "FileSaveLoad::ReadFileNemoCreate="},
    {save_files::kWaitNemo, &FileSaveLoad::ReadFileWaitNemo, &FileSaveLoad::SetWaitNemoInfoInit,
     "FileSaveLoad::ReadFileWaitNemo="},
    {save_files::kNemo, &FileSaveLoad::ReadFileNemo, &FileSaveLoad::SetNemoInfoInit,
     "FileSaveLoad::ReadFileNemo="},
    {save_files::kQuest, &FileSaveLoad::ReadFileQuest, nullptr, "FileSaveLoad::ReadFileQuest="},
    {save_files::kItem, &FileSaveLoad::ReadFileItem, nullptr, "FileSaveLoad::ReadFileItem="},
    {save_files::kReinForce, &FileSaveLoad::ReadFileReinForce, nullptr, "FileSaveLoad::ReadFileReinForce="},
    {save_files::kNemoLevelUp, &FileSaveLoad::ReadFileNemoLevelUP, nullptr,
     "FileSaveLoad::ReadFileNemoLevelUP="},
};

// SetUp saves a played game and takes a snapshot of it. AfterFailure derives the state a failed
// read should leave and ReadSpoilt produces the state it does leave, both starting from that
// snapshot, so the tests only compare two strings.
struct DamagedFile : SaveFilesTest {
    // A played game whose values differ from every reset value, saved.
    void SetUp() override {
        // The base comes first because the lines below write into the owners' lists.
        SaveFilesTest::SetUp();
        // Values equal to the reset ones would hide a reset that did not happen. FirstGame, for
        // example, is true after a reset.
        ClsData::PlaySetting = {false, false, false, false, false, 0, false, false};
        ClsData::PlayBattleInfo = {50, 60, 40};
        ClsData::PlayGameInfo = {BigInteger(5), BigInteger(6), BigInteger(7), 1, 2, 3.0f, 4, 12};
        ClsData::PlayGameInfo2.G_OfflineAmt = BigInteger(0);
        ClsData::PlayAdInfo = {1, 2, 3, 4, 5, 6, 7, ""};
        ClsData::PlayNemoCreateInfo = {BigInteger(300), BigInteger(300), BigInteger(300)};
        ClsData::PlayWaitNemoInfo = {1, 30, 3.0f, 1.0f, "", 30, 9};
        ClsData::gridUse.assign(40, 12);
        ClsQuestCreate::instance->LstQuestData[2].Level = 9;
        ClsItemCreate::instance->LstItemData[2].Level = 9;
        ClsReinForceCteate::instance->LstReinForceData[2].Level = 9;
        // Five rows hold every kind of record a full table has, and keep cutting at every byte affordable.
        ClsNemoLevelUpCreate::instance->LstNemoLevelUpData.resize(5);
        ClsNemoLevelUpCreate::instance->LstNemoLevelUpData[2].Level = 9;
        WriteEveryFile();
        // The snapshot comes last, so it holds all the values set above, the shortened table
        // included.
        played_.emplace();
    }

    // The state after the read of `spoilt` failed: its record at the reset values, or nothing changed.
    std::string AfterFailure(const SpoiltRead& spoilt) {
        played_->Put();
        // Running the real reset method keeps its values out of this fixture; they are checked in
        // NothingSaved. The parentheses are needed because a call binds tighter than `.*`.
        if (spoilt.reset != nullptr) (Files().*spoilt.reset)();
        return State().Text();
    }

    // Reads `content` in place of the file; the state it leaves, and the lines it logged.
    std::string ReadSpoilt(const SpoiltRead& spoilt, const std::vector<std::uint8_t>& content,
                           std::vector<std::string>* logged) {
        // Without this, the reset made by one read would still be in place for the next, and a
        // read that left its record alone would look as if it had reset it.
        played_->Put();
        // Clearing the log makes `logged` the lines of this read alone, so the callers can demand
        // exactly one.
        std::filesystem::remove(data_ / "ErrorLog.log");
        WriteBytes(spoilt.file, content);
        // The result is checked here for every content, so the callers need to look only at the
        // state and the log.
        EXPECT_EQ((Files().*spoilt.read)(), FileSaveLoad::ReadResult::Damaged);
        *logged = LogLines();
        return State().Text();
    }

    // The fixture object is built before SetUp runs, so a plain State member would read the owners
    // too early. The optional stays empty until SetUp fills it.
    std::optional<State> played_;  // taken once the owners exist
};

TEST_F(DamagedFile, EveryCutOfEveryFileResetsOrKeepsAndLogsOnce) {
    for (const SpoiltRead& spoilt : kReads) {
        SCOPED_TRACE(spoilt.logPrefix);
        const std::vector<std::uint8_t> whole = ReadBytes(spoilt.file);
        // The same for every cut of a file, so it is worked out once.
        const std::string expected = AfterFailure(spoilt);
        // Starts at 1 because an empty file counts as absent and logs nothing. It stops one byte
        // short of the whole, so a file of 200 bytes is tried at 199 lengths.
        for (std::size_t length = 1; length < whole.size(); ++length) {
            std::vector<std::string> logged;
            const std::string after = ReadSpoilt(
                spoilt, {whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length)}, &logged);
            // The size is tested before logged[0] is touched, so an empty log cannot be indexed.
            // rfind with position 0 looks at the start of the line only, which makes it a test for
            // the prefix.
            if (after != expected || logged.size() != 1 || logged[0].rfind(spoilt.logPrefix, 0) != 0) {
                ADD_FAILURE() << "cut at " << length << " of " << whole.size() << ": " << logged.size()
                              << " lines logged" << (logged.empty() ? "" : ", first " + logged[0]);
                // One report per file is enough; a broken read would otherwise fail at nearly
                // every length.
                break;
            }
        }
        WriteBytes(spoilt.file, whole);
    }
}

TEST_F(DamagedFile, ForeignOrOversizedContentIsAnError) {
    // 1048577 bytes, one more than 1 MiB, all of them zero.
    const std::vector<std::uint8_t> oversized((std::size_t{1} << 20) + 1, 0);
    const std::vector<std::uint8_t> noise = {0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x01,
                                             0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x07, 0x07, 0x07};
    const std::size_t count = std::size(kReads);
    for (std::size_t i = 0; i < count; ++i) {
        const SpoiltRead& spoilt = kReads[i];
        SCOPED_TRACE(spoilt.logPrefix);
        const std::vector<std::uint8_t> whole = ReadBytes(spoilt.file);
        const std::string expected = AfterFailure(spoilt);
        // the next file holds a record or list of another class
        const std::vector<std::uint8_t> foreign = ReadBytes(kReads[(i + 1) % count].file);
        // Pointers spare a copy of each buffer, the largest being over a megabyte.
        for (const auto* content : {&foreign, &oversized, &noise}) {
            std::vector<std::string> logged;
            EXPECT_EQ(ReadSpoilt(spoilt, *content, &logged), expected);
            // Stops the test when the count is off, since the next line indexes logged[0].
            ASSERT_EQ(logged.size(), 1u);
            EXPECT_EQ(logged[0].rfind(spoilt.logPrefix, 0), 0u) << logged[0];
        }
        // The last row takes its foreign content from the first row's file, which must by then
        // hold its real record again and not the noise written last.
        WriteBytes(spoilt.file, whole);
    }
}

TEST_F(DamagedFile, ARecordOfTheRightShapeUnderAnotherClassNameIsAnError) {
    // The members and their values stay valid, so the changed name is the one reason left for a
    // refusal.
    nrbf::Object record = save_codec::ToObject(ClsData::PlayBattleInfoStru{5, 6, 7});
    record.className = "ClsData+PlayBattleInfoStru2";
    WriteBytes(save_files::kBattleInfo, nrbf::Write(record));
    Files().ReadFileBattleInfo();
    EXPECT_EQ(Text(ClsData::PlayBattleInfo), Text(ClsData::PlayBattleInfoStru{1, 1, 1}));

    // Built afresh, so the class name is right again and only the library differs.
    record = save_codec::ToObject(ClsData::PlayBattleInfoStru{5, 6, 7});
    record.library = "Other-Assembly, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
    WriteBytes(save_files::kBattleInfo, nrbf::Write(record));
    // The refusal above left 1, 1, 1. Other values are needed here, or a second read that did
    // nothing would pass too.
    ClsData::PlayBattleInfo = {50, 60, 40};
    Files().ReadFileBattleInfo();
    EXPECT_EQ(Text(ClsData::PlayBattleInfo), Text(ClsData::PlayBattleInfoStru{1, 1, 1}));
    EXPECT_EQ(LogLines().size(), 2u);
}

TEST_F(DamagedFile, TimeStampsShorterThanFourteenCharactersOrNotADateReset) {
    // The length is tested first and the date second: 13 characters fail by length, while the
    // third row has 14 but names month 13 and ends in a letter. Longer stamps are usable, as only
    // the first fourteen characters count.
    const struct {
        std::string stamp;
        bool usable;
    } rows[] = {
        {"", false},
        {"2026030112000", false},
        {"2026133112000x", false},
        {"20260301120000", true},
        {"20260301120000 and more", true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.stamp);
        // WriteValue stores the stamp as given. WriteFileAD would replace it with the clock's time
        // and the row would test nothing.
        WriteValue(save_files::kAd, ClsData::PlayAdStru{5, 6, 7, 8, 9, 10, 11, row.stamp});
        Files().ReadFileAD();
        // Slots 0 and 4 are not run down by closed time, so a usable stamp brings them back
        // unchanged. Their saved 5 and 9 are far from the reset values 900 and 0.
        EXPECT_EQ(ClsData::PlayAdInfo.G_AD00WaitTimeRest, row.usable ? 5.0f : 900.0f);
        EXPECT_EQ(ClsData::PlayAdInfo.G_AD04WaitTimeRest, row.usable ? 9.0f : 0.0f);

        WriteValue(save_files::kWaitNemo, ClsData::PlayWaitNemoStru{5, 20, 7.0f, 3.0f, row.stamp, 20, 2});
        Files().ReadFileWaitNemo();
        // Likewise the saved 5 and 2 differ from the reset values 20 and 1, so each result shows
        // which way the read went.
        EXPECT_EQ(ClsData::PlayWaitNemoInfo.G_NemoWaitCount, row.usable ? 5 : 20);
        EXPECT_EQ(ClsData::PlayWaitNemoInfo.G_NemoCreateUPCount, row.usable ? 2 : 1);
    }
    // Three unusable stamps, each met by two reads, give six lines in the order of the reads; the
    // usable stamps add none.
    EXPECT_EQ(LogLines(), std::vector<std::string>({
                              "FileSaveLoad::ReadFileAD=time stamp of 0 characters, not 14",
                              "FileSaveLoad::ReadFileWaitNemo=time stamp of 0 characters, not 14",
                              "FileSaveLoad::ReadFileAD=time stamp of 13 characters, not 14",
                              "FileSaveLoad::ReadFileWaitNemo=time stamp of 13 characters, not 14",
                              "FileSaveLoad::ReadFileAD=time stamp is not a date and time",
                              "FileSaveLoad::ReadFileWaitNemo=time stamp is not a date and time",
                          }));
}

using BoardFile = SaveFilesTest;

// Fills the board up with empty cells: Cells({9}) is a 9 and 39 zeros, the board of a new game. A
// size of 39 gives a board one cell short.
std::vector<int> Cells(std::vector<int> first, std::size_t size = 40) {
    first.resize(size, 0);
    return first;
}

// Packing the board is the game start's; the read takes the cells as they are, or none of them.
TEST_F(BoardFile, ReadTakesFortyCellsOfTableRanksOrResets) {
    // Forty empty cells are a valid board, whereas a list of no cells is damaged. Gaps between
    // ranks and equal ranks are allowed, so the first row must come back exactly as it was stored.
    const struct {
        const char* name;
        std::vector<int> saved;
        bool usable;
    } rows[] = {
        {"unsorted, as stored", Cells({3, 0, 7, 7, 0}), true},
        {"empty board", Cells({}), true},
        {"top rank", Cells({0, 38, 1}), true},
        {"39 cells", Cells({4}, 39), false},
        {"no cells", {}, false},
        {"rank past the table", Cells({39}), false},
        {"negative rank", Cells({2, -1}), false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Resetting the board also sets the best rank to 9, although that belongs to the game
        // record. Starting at 20 shows at the end of the row whether the reset ran, and that a
        // board taken whole leaves the best rank alone.
        ClsData::PlayGameInfo.G_MaxRank = 20;
        WriteValue(save_files::kNemo, row.saved);
        // The log is not cleared between rows, so each row counts from here.
        const std::size_t logged = LogLines().size();
        EXPECT_EQ(Files().ReadFileNemo(),
                  row.usable ? FileSaveLoad::ReadResult::Loaded : FileSaveLoad::ReadResult::Damaged);
        EXPECT_EQ(ClsData::gridUse, row.usable ? row.saved : Cells({9}));
        EXPECT_EQ(LogLines().size(), logged + (row.usable ? 0 : 1));
        EXPECT_EQ(ClsData::PlayGameInfo.G_MaxRank, row.usable ? 20 : 9);
    }
}

using ListFile = SaveFilesTest;

// A list shorter than its six reinforcements is damaged, and leaves the list as it was.
TEST_F(ListFile, AShortReinforcementListIsDamaged) {
    // The full list has to come first: it is loaded and puts level 76 into the owner's list. The
    // shorter ones carry 75 and 74 and are refused, so 76 must still stand after them.
    for (const int entries : {6, 5, 4}) {
        SCOPED_TRACE(entries);
        auto list = ClsReinForceCteate::DefaultList();
        list.resize(static_cast<std::size_t>(entries));
        // A level of its own for each length shows which of the lists the owner ended up with.
        list[0].Level = 70 + entries;
        WriteValue(save_files::kReinForce, list);
        const std::size_t logged = LogLines().size();
        EXPECT_EQ(Files().ReadFileReinForce(),
                  entries == 6 ? FileSaveLoad::ReadResult::Loaded : FileSaveLoad::ReadResult::Damaged);
        // Still six rows after a short list: the read must not shrink the owner's list or fill
        // part of it before it refuses.
        EXPECT_EQ(ClsReinForceCteate::instance->LstReinForceData.size(), 6u);
        EXPECT_EQ(ClsReinForceCteate::instance->LstReinForceData[0].Level, 76);
        EXPECT_EQ(LogLines().size(), logged + (entries == 6 ? 0 : 1));
    }
}

}  // namespace
