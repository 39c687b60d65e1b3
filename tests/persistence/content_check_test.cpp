// Files that decode but hold values the game cannot use are damaged: one log line, and the record's
// reset values or the list as its owner built it. Each bound is tried on both sides.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "persistence/record_text.h"
#include "persistence/save_fixture.h"
#include "platform/text/date_format.h"
#include "progression/cls_item_create.h"
#include "progression/cls_nemo_level_up_create.h"
#include "progression/cls_quest_create.h"
#include "progression/cls_rein_force_cteate.h"
#include "state/cls_data.h"

namespace {

using record_text::Text;

// NaN compares false with every bound, so a check written as "below the least or above the most"
// would let it through. That is why it has cases of its own.
const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

// The largest number of that many digits: Digits(3) is 999. The count must not be negative, as the
// cast would turn it into a huge length.
BigInteger Digits(int count) {
    return BigInteger::Parse(std::string(static_cast<std::size_t>(count), '9'));
}

using Read = FileSaveLoad::ReadResult (FileSaveLoad::*)();

// Check takes a valid value, spoils a copy of it once per case and hands it to Accepted, which
// sends it through the file and the real read method. The live record or list is not put back
// between cases, so each case starts from what the one before it left.
struct ContentCheck : SaveFilesTest {
    // The pool and slot reads refuse a record without a usable stamp, so their valid records need
    // this one. It names kNow so that no closed time is credited: a credit would make the live
    // record differ from the written one although the read reports Loaded, and Accepted fails on
    // that mix.
    std::string Stamp() const { return text::FormatCompact(text::DateTime::FromSeconds(kNow)); }

    // Writes `value`, reads it back into `live` with `read`; true when the read took it whole without
    // a word, false when it refused it with one log line (anything else fails the test).
    template <class T>
    bool Accepted(std::string_view file, const T& value, T& live, Read read) {
        WriteValue(file, value);
        // The log keeps growing from case to case, so only the difference belongs to this read.
        const std::size_t before = LogLines().size();
        const FileSaveLoad::ReadResult result = (Files().*read)();
        const std::size_t lines = LogLines().size() - before;
        const bool kept = Text(live) == Text(value) && result == FileSaveLoad::ReadResult::Loaded;
        // A refused value must differ from what the read leaves behind, that is the reset values
        // or the list as it stood. A case whose bad value prints the same as those would be
        // neither kept nor refused, and would fail below.
        const bool refused = Text(live) != Text(value) && result == FileSaveLoad::ReadResult::Damaged;
        // This also catches the mixed results: a value loaded but altered, one refused without a
        // word, or one accepted with a log line.
        EXPECT_TRUE((kept && lines == 0) || (refused && lines == 1)) << lines << " lines, kept " << kept;
        return kept && lines == 0;
    }

    template <class T>
    struct Case {
        std::string name;
        // Spoils one aspect of a valid value in place, so that a refusal can be put down to that
        // change.
        std::function<void(T&)> change;
        bool accepted;
    };

    // `valid` must itself pass every check of the read, or the cases that expect a refusal would
    // pass for the wrong reason.
    template <class T>
    void Check(std::string_view file, const T& valid, T& live, Read read, const std::vector<Case<T>>& cases) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            // A fresh copy for each case, so changes do not pile up.
            T value = valid;
            c.change(value);
            EXPECT_EQ(Accepted(file, value, live, read), c.accepted);
        }
    }
};

// Each of the three floors is checked by itself against 1 to 10000000. The cases alter one floor
// and leave the other two, so a best floor of 10000000 passes beside far lower ones.
TEST_F(ContentCheck, FloorsFromOneToTenMillion) {
    using R = ClsData::PlayBattleInfoStru;
    Check<R>(save_files::kBattleInfo, {5, 5, 1}, ClsData::PlayBattleInfo, &FileSaveLoad::ReadFileBattleInfo,
             {
                 {"current 0", [](R& r) { r.G_CurrFloor = 0; }, false},
                 {"current 1", [](R& r) { r.G_CurrFloor = 1; }, true},
                 {"best 10000000", [](R& r) { r.G_MaxFloor = 10'000'000; }, true},
                 {"best 10000001", [](R& r) { r.G_MaxFloor = 10'000'001; }, false},
                 {"fall-back -1", [](R& r) { r.G_SPFloor = -1; }, false},
                 {"fall-back the largest int", [](R& r) { r.G_SPFloor = 2147483647; }, false},
             });
}

// The upper limit on the amounts is a count of digits, not a value: a thousand nines pass and a
// thousand and one are refused. The merge counter has no such limit, and the largest int is taken
// as it is.
TEST_F(ContentCheck, ThePurseIsNeverNegativeNorLongerThanAThousandDigits) {
    using R = ClsData::PlayGameStru;
    Check<R>(save_files::kGame, {BigInteger(7), BigInteger(8), BigInteger(9), 1, 2, 3.0f, 4, 9},
             ClsData::PlayGameInfo, &FileSaveLoad::ReadFileGame,
             {
                 {"money 0", [](R& r) { r.G_Money = 0; }, true},
                 {"money -1", [](R& r) { r.G_Money = -1; }, false},
                 {"red diamonds -1", [](R& r) { r.G_RedDia = -1; }, false},
                 {"fragments -1", [](R& r) { r.G_Fragment = -1; }, false},
                 {"money of 1000 digits", [](R& r) { r.G_Money = Digits(1000); }, true},
                 {"money of 1001 digits", [](R& r) { r.G_Money = Digits(1001); }, false},
                 {"merges at the largest int", [](R& r) { r.G_NemoRankUPCount = 2147483647; }, true},
             });
}

TEST_F(ContentCheck, ThePoolAndItsWaits) {
    using R = ClsData::PlayWaitNemoStru;
    // The 17 open cells and creation rank 1 of the valid record already stand on their lower
    // limits. The rest of 3 lies below the wait of 7 but above the shortest wait of 2, which the
    // case of the bought-down wait relies on: a rest is bounded by 7 and not by the record's own
    // wait. The capacity cases of 0 and 1 lower the waiting count too, because 5 waiting would
    // break the rule that waiting never exceeds capacity and hide the bound being tried.
    Check<R>(save_files::kWaitNemo, {5, 20, 7.0f, 3.0f, Stamp(), 17, 1}, ClsData::PlayWaitNemoInfo,
             &FileSaveLoad::ReadFileWaitNemo,
             {
                 {"16 open cells", [](R& r) { r.G_NemoTrainingCount = 16; }, false},
                 {"17 open cells", [](R& r) { r.G_NemoTrainingCount = 17; }, true},
                 {"40 open cells", [](R& r) { r.G_NemoTrainingCount = 40; }, true},
                 {"41 open cells", [](R& r) { r.G_NemoTrainingCount = 41; }, false},
                 {"capacity 0", [](R& r) { r.G_NemoWaitTotCount = r.G_NemoWaitCount = 0; }, false},
                 {"capacity 1", [](R& r) { r.G_NemoWaitTotCount = r.G_NemoWaitCount = 1; }, true},
                 {"capacity 100000", [](R& r) { r.G_NemoWaitTotCount = 100'000; }, true},
                 {"capacity 100001", [](R& r) { r.G_NemoWaitTotCount = 100'001; }, false},
                 {"waiting -1", [](R& r) { r.G_NemoWaitCount = -1; }, false},
                 {"waiting 0", [](R& r) { r.G_NemoWaitCount = 0; }, true},
                 {"waiting at capacity", [](R& r) { r.G_NemoWaitCount = 20; }, true},
                 {"waiting past capacity", [](R& r) { r.G_NemoWaitCount = 21; }, false},
                 {"creation rank 0", [](R& r) { r.G_NemoCreateUPCount = 0; }, false},
                 {"creation rank 15", [](R& r) { r.G_NemoCreateUPCount = 15; }, true},
                 {"creation rank 16", [](R& r) { r.G_NemoCreateUPCount = 16; }, false},
                 {"wait 1.99", [](R& r) { r.G_WaitTime = 1.99f; }, false},
                 {"wait 2", [](R& r) { r.G_WaitTime = 2.0f; }, true},
                 {"wait 7.01", [](R& r) { r.G_WaitTime = 7.01f; }, false},
                 {"wait 0, which would divide by zero", [](R& r) { r.G_WaitTime = 0; }, false},
                 {"wait NaN", [](R& r) { r.G_WaitTime = kNaN; }, false},
                 {"a rest above a wait bought down to 2", [](R& r) { r.G_WaitTime = 2; }, true},
                 {"rest 0", [](R& r) { r.G_WaitTimeRest = 0; }, true},
                 {"rest -0.01", [](R& r) { r.G_WaitTimeRest = -0.01f; }, false},
                 {"rest 7", [](R& r) { r.G_WaitTimeRest = 7; }, true},
                 {"rest 7.01", [](R& r) { r.G_WaitTimeRest = 7.01f; }, false},
                 {"rest infinite", [](R& r) { r.G_WaitTimeRest = kInf; }, false},
             });
}

TEST_F(ContentCheck, EachSlotWaitsFromZeroToItsFullLength) {
    using R = ClsData::PlayAdStru;
    // Each slot has its own full length, so the bound is kept beside a pointer to the member. The
    // loop below makes five cases for each of the seven slots, 35 in all.
    const struct {
        float R::*slot;
        float full;
    } slots[] = {{&R::G_AD00WaitTimeRest, 900},  {&R::G_AD01WaitTimeRest, 600},
                 {&R::G_AD02WaitTimeRest, 600},  {&R::G_AD03WaitTimeRest, 600},
                 {&R::G_AD04WaitTimeRest, 1200}, {&R::G_AD05WaitTimeRest, 1200},
                 {&R::G_AD06WaitTimeRest, 10800}};
    std::vector<Case<R>> cases;
    for (const auto& s : slots) {
        const std::string name = "slot of " + std::to_string(static_cast<int>(s.full)) + " s ";
        // The cases run after this loop has ended, so the lambdas capture the row by copy.
        cases.push_back({name + "0", [s](R& r) { r.*s.slot = 0; }, true});
        cases.push_back({name + "-0.5", [s](R& r) { r.*s.slot = -0.5f; }, false});
        cases.push_back({name + "full", [s](R& r) { r.*s.slot = s.full; }, true});
        // Half a second is exact in a float even at 10800.5, so this value cannot round back to
        // the full length and pass.
        cases.push_back({name + "full + 0.5", [s](R& r) { r.*s.slot = s.full + 0.5f; }, false});
        cases.push_back({name + "NaN", [s](R& r) { r.*s.slot = kNaN; }, false});
    }
    // The waits here are the reset values of a new game, slot 0 at 900 and the others at 0. A
    // refused case still differs from the reset record in the slot it spoilt, as Accepted
    // requires.
    Check<R>(save_files::kAd, {900, 0, 0, 0, 0, 0, 0, Stamp()}, ClsData::PlayAdInfo,
             &FileSaveLoad::ReadFileAD, cases);
}

// Every list must have its exact number of rows, each in its own place. The limit on Value depends
// on the row: where it is used as a percentage bonus 3276799 is the most allowed, while rows that
// use it otherwise take 3276800 as well.
TEST_F(ContentCheck, ListsHoldTheirRowsInOrderWithBoundedLevelsAndAmounts) {
    using Item = ClsItemCreate::struItemList;
    using Items = std::vector<Item>;
    // A reference to the owner's list, not a copy: the read changes the list inside the instance,
    // and the comparison has to see that.
    auto& items = ClsItemCreate::instance->LstItemData;
    Check<Items>(save_files::kItem, ClsItemCreate::DefaultList(), items, &FileSaveLoad::ReadFileItem,
                 {
                     {"as built", [](Items&) {}, true},
                     {"one row short", [](Items& l) { l.pop_back(); }, false},
                     {"one row more", [](Items& l) { l.push_back(l.back()); }, false},
                     {"rows swapped", [](Items& l) { std::swap(l[1], l[2]); }, false},
                     {"level -1", [](Items& l) { l[2].Level = -1; }, false},
                     {"level 10000000", [](Items& l) { l[2].Level = 10'000'000; }, true},
                     {"level 10000001", [](Items& l) { l[2].Level = 10'000'001; }, false},
                     {"attack bonus 3276799 %", [](Items& l) { l[0].Value = 3'276'799; }, true},
                     {"attack bonus 3276800 %", [](Items& l) { l[0].Value = 3'276'800; }, false},
                     {"critical damage 3276800 %", [](Items& l) { l[2].Value = 3'276'800; }, false},
                     {"critical chance's value is no bonus", [](Items& l) { l[3].Value = 3'276'800; }, true},
                     {"value -1", [](Items& l) { l[4].Value = -1; }, false},
                     {"price of 1000 digits", [](Items& l) { l[5].Cond = Digits(1000); }, true},
                     {"price of 1001 digits", [](Items& l) { l[5].Cond = Digits(1001); }, false},
                 });

    using ReinForce = std::vector<ClsReinForceCteate::struReinForceList>;
    // The same limit on bonuses holds for this list, again by row: row 1 is refused at 3276800 and
    // row 2 accepts it. An empty list is damaged, not a request for the default one.
    Check<ReinForce>(
        save_files::kReinForce, ClsReinForceCteate::DefaultList(),
        ClsReinForceCteate::instance->LstReinForceData, &FileSaveLoad::ReadFileReinForce,
        {
            {"money bonus 3276800 %", [](ReinForce& l) { l[1].Value = 3'276'800; }, false},
            {"open cells' value is no bonus", [](ReinForce& l) { l[2].Value = 3'276'800; }, true},
            {"empty", [](ReinForce& l) { l.clear(); }, false},
        });

    using Levels = std::vector<ClsNemoLevelUpCreate::struNemoLevelList>;
    // The full table has 38 ranks, so dropping one leaves the 37 that are refused. Row 7 does not
    // hold rank 8, so writing 8 there breaks the order although 8 is a rank of the table.
    Check<Levels>(save_files::kNemoLevelUp, ClsNemoLevelUpCreate::DefaultList(),
                  ClsNemoLevelUpCreate::instance->LstNemoLevelUpData, &FileSaveLoad::ReadFileNemoLevelUP,
                  {
                      {"37 ranks", [](Levels& l) { l.pop_back(); }, false},
                      {"a rank out of place", [](Levels& l) { l[7].Rank = 8; }, false},
                      {"attack -1", [](Levels& l) { l[7].Attact = -1; }, false},
                      {"price of 1000 digits", [](Levels& l) { l[37].Money = Digits(1000); }, true},
                  });

    using Quests = std::vector<ClsQuestCreate::struQuestList>;
    // Accepted compares the list with what was written, so a stored level of 0 has to stay 0 in
    // the list. The read does not turn it into 1; treating it as 1 is left to the code that uses
    // the level. The built list has six quests, so one fewer is refused.
    Check<Quests>(save_files::kQuest, ClsQuestCreate::DefaultList(), ClsQuestCreate::instance->LstQuestData,
                  &FileSaveLoad::ReadFileQuest,
                  {
                      {"level 0 counts as 1", [](Quests& l) { l[0].Level = 0; }, true},
                      {"level -1", [](Quests& l) { l[0].Level = -1; }, false},
                      {"five quests", [](Quests& l) { l.pop_back(); }, false},
                  });
}

// A refused list leaves the one its owner built.
TEST_F(ContentCheck, ARefusedListStaysAsBuilt) {
    auto list = ClsItemCreate::DefaultList();
    // A harmless change in row 1 travels with the bad value in row 0. It must not show up
    // afterwards either, since a list is taken whole or not at all.
    list[1].Level = 5;
    list[0].Value = 3'276'800;
    WriteValue(save_files::kItem, list);
    Files().ReadFileItem();
    EXPECT_EQ(Text(ClsItemCreate::instance->LstItemData), Text(ClsItemCreate::DefaultList()));
    // The line gives the read method, then the class and the field that failed, but not the row.
    EXPECT_EQ(LogLines(),
              std::vector<std::string>{
                  "FileSaveLoad::ReadFileItem=nrbf: ClsItemCreate+struItemList.Value is out of bounds"});
}

TEST_F(ContentCheck, TheBoardHoldsFortyCellsOfRanksUpToThirtyEight) {
    // 0 is an empty cell. The ranks sit in the first and the last cell, so the comparison covers
    // both ends of the board.
    std::vector<int> board(40, 0);
    board[0] = 3;
    board[39] = 38;
    WriteValue(save_files::kNemo, board);
    Files().ReadFileNemo();
    EXPECT_EQ(ClsData::gridUse, board);

    // One rank past the table, in the last cell, spoils the whole board: the 3 in the first cell
    // is lost too and becomes the 9 of a new game.
    board[39] = 39;
    WriteValue(save_files::kNemo, board);
    Files().ReadFileNemo();
    EXPECT_EQ(ClsData::gridUse[0], 9) << "refused: a new game's board";
    EXPECT_EQ(LogLines().size(), 1u);

    // Cells past the fortieth are dropped with a word, whatever they hold; the first forty stay.
    board[39] = 5;
    // Both extra values would refuse the board if they stood among the first forty cells. The read
    // therefore has to drop them before it checks the ranks.
    board.insert(board.end(), {39, -1});
    WriteValue(save_files::kNemo, board);
    Files().ReadFileNemo();
    EXPECT_EQ(ClsData::gridUse, std::vector<int>(board.begin(), board.begin() + 40));
    const auto lines = LogLines();
    // The first line is the refusal of rank 39 above, the second the dropped cells. The assertion
    // stops the test here if there are fewer, since lines[1] would then be out of range.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], "FileSaveLoad::ReadFileNemo=board of 42 cells, the last 2 dropped");
}

}  // namespace
