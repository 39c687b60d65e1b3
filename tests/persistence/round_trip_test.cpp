// What a writer puts in a file, the matching reader gives back; and the bytes are the format's own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "persistence/record_text.h"
#include "persistence/save_fixture.h"
#include "progression/cls_item_create.h"
#include "progression/cls_nemo_level_up_create.h"
#include "progression/cls_quest_create.h"
#include "progression/cls_rein_force_cteate.h"
#include "state/cls_data.h"
#include "support/nrbf_test_util.h"

namespace {

using record_text::Text;

// The kept files in the test data folder were written from a state built on this number, so
// changing a digit here makes the comparison in FilesKeepTheFormTheyHaveAlwaysHad fail.
const BigInteger kSixtyDigits =
    BigInteger::Parse("123456789012345678901234567890123456789012345678901234567890");

// Values that no reset or default produces, built around one big integer.
void FillState(const BigInteger& a) {
    ClsData::PlaySetting = {false, true, false, true, true, 3, false, true};
    ClsData::PlayBattleInfo = {123, 4567, 89};
    ClsData::PlayGameInfo = {a, a + 1, -a, 11, 22, 12345.678f, 33, 38};
    ClsData::PlayGameInfo2.G_OfflineAmt = a;
    ClsData::PlayAdInfo = {899.5f, 1.25f, 0.0f, 599.75f, 12.0f, 3600.5f, 7.125f, ""};
    ClsData::PlayNemoCreateInfo = {a, a * a, -a - 1};
    // a wait that matches the wait-time reinforcement of level 6 below
    ClsData::PlayWaitNemoInfo = {3, 25, 6.0f, 2.5f, "", 23, 5};
    ClsData::gridUse = {38, 37, 20, 20, 9, 1};
    // Six cells are given by hand and the resize pads the board with zeros up to 40 cells.
    ClsData::gridUse.resize(40, 0);

    // The loops below overwrite rows by index and never size the lists, so the lists must already
    // hold their rows when this runs.
    auto& quests = ClsQuestCreate::instance->LstQuestData;
    for (int k = 0; k < 6; ++k) quests[k] = {k, k + 3};
    auto& items = ClsItemCreate::instance->LstItemData;
    // For k = 3 the row is {3, 21, a + 3, 3, a * 3, -1}; odd rows end in -1 and even rows in 30.
    for (int k = 0; k < 6; ++k) items[k] = {k, k * 7, a + k, 2 + k % 2, a * k, k % 2 == 0 ? 30 : -1};
    auto& reinforce = ClsReinForceCteate::instance->LstReinForceData;
    // Row 4 gets level 6 where the formula would give 14, because the wait set above is matched to
    // that level.
    for (int k = 0; k < 6; ++k) reinforce[k] = {k, k == 4 ? 6 : k + 10, a - k, 1, a * 2 + k};
    auto& levels = ClsNemoLevelUpCreate::instance->LstNemoLevelUpData;
    for (int r = 0; r < 38; ++r) levels[r] = {r, r % 5, BigInteger(100), a * r, BigInteger(20), a + r};
}

// The values above, moved inside the bounds that a read checks; `a` is not negative.
void FillStateWithinBounds(const BigInteger& a) {
    // The full fill comes first and the lines after it replace only some fields, so the rest of
    // the state is the same in both fills.
    FillState(a);
    // The offset keeps the number above zero even when `a` is 0, where it becomes 2.
    ClsData::PlayGameInfo.G_Fragment = a + 2;
    ClsData::PlayAdInfo.G_AD05WaitTimeRest = 1199.5f;
    ClsData::PlayNemoCreateInfo.G_NemoCreateMoneyCount = a + 3;
    auto& items = ClsItemCreate::instance->LstItemData;
    // Rows 0 to 2 get 3276799, 3276798 and 3276797 whatever `a` is, since a sixty-digit bonus
    // would not stay within bounds. Rows 3 to 5 keep what FillState gave them.
    for (int k = 0; k < 3; ++k) items[k].Value = BigInteger(3276799 - k);  // percentage bonuses
    auto& reinforce = ClsReinForceCteate::instance->LstReinForceData;
    // Only rows 0 and 1 hold the fixed large values; from row 2 on the value follows `a`, so row 5
    // holds a + 5.
    for (int k = 0; k < 6; ++k) reinforce[k].Value = k < 2 ? BigInteger(3276799 - k) : a + k;
}

// Turns the saved state into twelve strings, one per file. They are copies, so they keep the
// written values after the globals are reset. The position is the only label: the "file 7" of a
// failure message is the eighth entry here, the board.
std::vector<std::string> Snapshot() {
    return {Text(ClsData::PlaySetting),
            Text(ClsData::PlayBattleInfo),
            Text(ClsData::PlayGameInfo),
            Text(ClsData::PlayGameInfo2),
            Text(ClsData::PlayAdInfo),
            Text(ClsData::PlayNemoCreateInfo),
            Text(ClsData::PlayWaitNemoInfo),
            Text(ClsData::gridUse),
            Text(ClsQuestCreate::instance->LstQuestData),
            Text(ClsItemCreate::instance->LstItemData),
            Text(ClsReinForceCteate::instance->LstReinForceData),
            Text(ClsNemoLevelUpCreate::instance->LstNemoLevelUpData)};
}

using SaveRoundTrip = SaveFilesTest;

// Each row runs the whole cycle: fill, write, take a snapshot, wipe the memory, read, take a
// second snapshot and compare the two.
TEST_F(SaveRoundTrip, EveryFileGivesBackWhatWasWritten) {
    // The middle rows sit on both sides of the 32-bit limit: 2147483647 is 2^31 - 1 and 2147483648
    // is 2^31, so the short and the long stored form of a big integer are both covered.
    const struct {
        const char* name;
        BigInteger value;
    } rows[] = {
        {"zero", BigInteger(0)},
        {"one digit", BigInteger(7)},
        {"ten digits", BigInteger(1234567890)},
        {"largest in the sign alone", BigInteger(2147483647)},
        {"first in words", BigInteger(2147483648LL)},
        {"sixty digits", kSixtyDigits},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        FillStateWithinBounds(row.value);
        WriteEveryFile();
        const std::vector<std::string> written = Snapshot();

        // Without this wipe the written values would still be in memory, and a reader that did
        // nothing would pass.
        ClsData::ResetToInitial();
        ClsData::IsShowDebug = false;
        // Set again after the reset, as in SetUp, so that the readers look in this test's folder.
        ClsData::G_RootPAthpersistentDataPath = data_.string();
        ClsQuestCreate::instance->LstQuestData.clear();
        ClsItemCreate::instance->LstItemData = ClsItemCreate::DefaultList();
        ClsReinForceCteate::instance->LstReinForceData = ClsReinForceCteate::DefaultList();
        ClsNemoLevelUpCreate::instance->LstNemoLevelUpData = ClsNemoLevelUpCreate::DefaultList();
        ReadEveryFile();

        const std::vector<std::string> read = Snapshot();
        for (std::size_t i = 0; i < written.size(); ++i) EXPECT_EQ(read[i], written[i]) << "file " << i;
    }
    // The log is checked once after the loop and gathers lines from every row, so one complaint
    // from a reader or writer in one row is enough to fail here.
    EXPECT_EQ(LogLines(), std::vector<std::string>{});
    // the writers leave nothing but their twelve files behind
    EXPECT_EQ(FolderEntries().size(), 12u);
}

// The files of the values above as the game has always written them, kept so that no change to a field
// list can alter what is stored unnoticed.
TEST_F(SaveRoundTrip, FilesKeepTheFormTheyHaveAlwaysHad) {
    // Nothing is read back here, so the state need not respect the bounds of a read, and negative
    // numbers such as -a reach the files too.
    FillState(kSixtyDigits);
    WriteEveryFile();
    const std::filesystem::path saved = std::filesystem::path(ZIBBET_TEST_DATA) / "saves";
    for (const std::string& file : FolderEntries()) {
        SCOPED_TRACE(file);
        // The names from FolderEntries begin with a slash, so they are appended as text. Joining
        // them with the path operator would treat them as absolute and drop the folder.
        std::ifstream in(saved.string() + file, std::ios::binary);
        const std::vector<std::uint8_t> kept{std::istreambuf_iterator<char>(in), {}};
        // A kept file that is missing reads as empty, and this stops the test there instead of
        // reporting a difference in bytes.
        ASSERT_FALSE(kept.empty());
        EXPECT_EQ(ReadBytes(file), kept);
    }
    // The loop above checks only the files it finds, so the count is what notices a file that was
    // not written.
    EXPECT_EQ(FolderEntries().size(), 12u);
}

// The board's length is for its read to judge, not for the codec.
TEST(SaveCodec, BoardsOfAnyLengthSurvive) {
    // Besides the empty board and both sides of 40, the lengths cover 4 and 5: a list's array that
    // starts at 4 slots and doubles is full at 4 cells and has to grow for 5.
    for (const std::size_t count : {0, 1, 4, 5, 40, 41}) {
        SCOPED_TRACE(count);
        save_codec::Board board(count, 3);
        EXPECT_EQ(Text(save_codec::Decode<save_codec::Board>(save_codec::Encode(board))), Text(board));
    }
}

// The two files below, laid out byte by byte from the format's record layouts rather than by the writer.
nrbf_test::Bytes BattleInfoBytes(int current, int best, int fallBack) {
    nrbf_test::Bytes bytes = nrbf_test::Header();
    bytes.Hex("0C 02000000").Lps(nrbf::kGameLibrary);
    bytes.Hex("05 01000000").Lps("ClsData+PlayBattleInfoStru").Hex("03000000");
    bytes.Lps("G_CurrFloor").Lps("G_MaxFloor").Lps("G_SPFloor").Hex("00 00 00  08 08 08  02000000");
    // The numbers follow in the order of the three field names above; that order is all that ties
    // a value to its field.
    bytes.I32(current).I32(best).I32(fallBack);
    bytes.Hex("0B");
    return bytes;
}

nrbf_test::Bytes BoardBytes(const std::vector<int>& cells) {
    nrbf_test::Bytes bytes = nrbf_test::Header();
    bytes.Hex("04 01000000").Lps(nrbf_test::kInt32ListClass).Hex("03000000");
    bytes.Lps("_items").Lps("_size").Lps("_version").Hex("07 00 00  08 08 08");
    const auto size = static_cast<std::int32_t>(cells.size());
    // The two numbers fill _size and _version, which are equal here: 40 and 40 for a board of 40
    // cells.
    bytes.Hex("09 02000000").I32(size).I32(size);
    bytes.Hex("0F 02000000").I32(64).Hex("08");  // the capacity a list of 40 grows to
    // Growth by doubling goes 4, 8, 16, 32, 64, so 40 cells are followed by 24 zeros that belong
    // to the array but not to the list.
    for (int i = 0; i < 64; ++i) bytes.I32(i < size ? cells[static_cast<std::size_t>(i)] : 0);
    bytes.Hex("0B");
    return bytes;
}

TEST_F(SaveRoundTrip, FilesAreTheFormatsOwnBytes) {
    ClsData::PlayBattleInfo = {12, 345, 2};
    Files().WriteFileBattleInfo();
    EXPECT_EQ(ReadBytes(save_files::kBattleInfo), BattleInfoBytes(12, 345, 2).data());
    // The read gets other numbers than the write left in memory, so a reader that changes nothing
    // cannot pass.
    WriteBytes(save_files::kBattleInfo, BattleInfoBytes(77, 88, 9).data());
    Files().ReadFileBattleInfo();
    EXPECT_EQ(Text(ClsData::PlayBattleInfo), Text(ClsData::PlayBattleInfoStru{77, 88, 9}));

    std::vector<int> cells(40, 0);
    // Cells 0 to 24 run from 38 down to 14 and the last 15 stay 0.
    for (int i = 0; i < 25; ++i) cells[static_cast<std::size_t>(i)] = 38 - i;
    ClsData::gridUse = cells;
    Files().WriteFileNemo();
    EXPECT_EQ(ReadBytes(save_files::kNemo), BoardBytes(cells).data());
    // One cell differs from the board still in memory, 5 instead of 38, which shows that the read
    // really replaced it.
    cells[0] = 5;
    WriteBytes(save_files::kNemo, BoardBytes(cells).data());
    Files().ReadFileNemo();
    EXPECT_EQ(ClsData::gridUse, cells);
    EXPECT_EQ(LogLines(), std::vector<std::string>{});
}

}  // namespace
