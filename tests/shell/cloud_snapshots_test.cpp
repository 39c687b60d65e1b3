/*
 * Checks the text form of a game's records: written by SnapshotText, read back by ReadSnapshot,
 * and joined into one export. A step from 1 to kSnapshotCount picks both the record and its name.
 * PlayedGame() supplies a filled game and AllTexts() turns a whole game into one string, so tests
 * compare games by their text. The refusal tests mostly damage a valid text in one place, then
 * check the error and that the target records stayed as they were.
 */
#include "shell/cloud_snapshots.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "persistence/save_files.h"

namespace {

using cloud::GameRecords;

// A save file's name as the cloud and the export spell it.
std::string Snapshot(std::string_view file) {
    // The save file constants start with a slash, which is dropped here; an empty name would make
    // substr throw.
    return std::string(file.substr(1));
}

// A game where every record differs from a new game's.
GameRecords PlayedGame() {
    GameRecords game;
    game.setting.FirstGame = false;
    game.setting.LangSelect = 1;
    game.setting.G_SoundBgmFlag = false;
    game.battle = {42, 57, 7};
    // Thirty digits, far past 64 bits, so a detour through a built-in number type would lose some.
    game.game.G_Money = BigInteger::Parse("123456789012345678901234567890");
    game.game.G_RedDia = BigInteger(0);
    // 3600.1 has no exact float form, so this tests that the text stays short and still reads back
    // to the same value.
    game.game.G_GameCurrPlayTime = 3600.1f;
    game.game.G_MaxRank = 21;
    game.game2.G_OfflineAmt = BigInteger(987654);
    game.ad.G_AD00WaitTimeRest = 0.1f;
    game.ad.SaveTime = "20261224153000";
    game.nemoCreate.G_NemoCreateMoneyCount = BigInteger(12);
    game.waitNemo.G_NemoTrainingCount = 23;
    game.waitNemo.G_WaitTime = 6.8f;
    game.waitNemo.saveTime = "20261224153001";
    game.board.assign(40, 0);
    // 38 is the highest value a cell may hold; the refusal rows go one past it.
    game.board[0] = 38;
    game.board[5] = 1;
    game.quests = {{0, 3}, {1, 2}, {2, 1}, {3, 1}, {4, 5}, {5, 1}};
    game.items.assign(6, {});
    // Rows differ by index, so swapped rows would show: row 3 is {3, 3, 21, 2, 100, 30}.
    for (int i = 0; i < 6; ++i)
        game.items[static_cast<std::size_t>(i)] = {i, i, BigInteger(i * 7), 2, BigInteger(100), 30};
    game.reinForces.assign(6, {});
    for (int i = 0; i < 6; ++i)
        game.reinForces[static_cast<std::size_t>(i)] = {i, 2, BigInteger(3), 1, BigInteger(40000)};
    game.nemoLevels.assign(38, {});
    // One row for each r from 0 to 37; r = 5 gives {5, 1, 0, 5000, 0, 5}.
    for (int r = 0; r < 38; ++r)
        game.nemoLevels[static_cast<std::size_t>(r)] = {
            r, r % 4, BigInteger(0), BigInteger(r * 1000), BigInteger(0), BigInteger(5)};
    return game;
}

// Keeps the save stamps, so equal texts mean equal stamps too. The line break keeps neighbouring
// snapshots apart.
std::string AllTexts(const GameRecords& game) {
    std::string all;
    for (int step = 1; step <= cloud::kSnapshotCount; ++step) all += cloud::SnapshotText(game, step) + "\n";
    return all;
}

TEST(CloudSnapshots, NamesAreTheSaveFilesWithoutTheirSlash) {
    // The first, eighth and last steps pin the order; a shifted list would store records under
    // another record's name.
    EXPECT_EQ(cloud::SnapshotName(1), Snapshot(save_files::kSetting));
    EXPECT_EQ(cloud::SnapshotName(8), Snapshot(save_files::kNemo));
    EXPECT_EQ(cloud::SnapshotName(12), Snapshot(save_files::kNemoLevelUp));
}

TEST(CloudSnapshots, RecordsAreObjectsInFieldOrderWithBigIntegersAsDecimalText) {
    const GameRecords game = PlayedGame();
    EXPECT_EQ(cloud::SnapshotText(game, 2), R"({"G_CurrFloor":42,"G_MaxFloor":57,"G_SPFloor":7})");
    // Big integers are quoted and so keep every digit. The float is written as 3600.1, not as its
    // exact value 3600.10009765625.
    EXPECT_EQ(cloud::SnapshotText(game, 3),
              R"({"G_Money":"123456789012345678901234567890","G_RedDia":"0","G_Fragment":"1",)"
              R"("G_NemoRankUPCount":1,"G_NemoReStartCount":1,"G_GameCurrPlayTime":3600.1,"G_AdViewCount":0,)"
              R"("G_MaxRank":21})");
    EXPECT_EQ(cloud::SnapshotText(game, 9),
              R"([{"Kind":0,"Level":3},{"Kind":1,"Level":2},{"Kind":2,"Level":1},{"Kind":3,"Level":1},)"
              R"({"Kind":4,"Level":5},{"Kind":5,"Level":1}])");
    // Twelve characters cover cells 0 to 4 and stop just before cell 5, which holds 1.
    EXPECT_EQ(cloud::SnapshotText(game, 8).substr(0, 12), "[38,0,0,0,0,");
}

TEST(CloudSnapshots, EverySnapshotReadsBackAsWritten) {
    const GameRecords played = PlayedGame();
    GameRecords read = cloud::CaptureGame();
    // No game runs here, so the board is given by hand the 40 cells that a board snapshot must
    // have.
    read.board.assign(40, 0);
    // The target must differ at first, or reading back could pass without changing anything.
    ASSERT_NE(AllTexts(read), AllTexts(played));
    for (int step = 1; step <= cloud::kSnapshotCount; ++step)
        cloud::ReadSnapshot(cloud::SnapshotText(played, step), step, read);
    EXPECT_EQ(AllTexts(read), AllTexts(played));
    EXPECT_EQ(read.game.G_Money, played.game.G_Money);
    // Compared exactly: the text must carry enough digits to give the very same float.
    EXPECT_EQ(read.ad.G_AD00WaitTimeRest, 0.1f);
    EXPECT_EQ(read.board[0], 38);
}

TEST(CloudSnapshots, AHostileSnapshotIsRefusedAndChangesNothing) {
    const GameRecords played = PlayedGame();
    // Writes the valid snapshot of a step and hands it to the edit, so that a row differs from
    // good data only where it says.
    const auto with = [&](int step, const std::function<void(std::string&)>& edit) {
        std::string text = cloud::SnapshotText(played, step);
        edit(text);
        return text;
    };
    const auto replace = [](const std::string& from, const std::string& to) {
        // Both texts are copied into the edit, so it does not depend on how long the arguments
        // live.
        return [from, to](std::string& text) {
            const auto at = text.find(from);
            // If the searched text is gone, for instance after a renamed field, the row fails here
            // instead of testing an undamaged snapshot.
            ASSERT_NE(at, std::string::npos) << from;
            text.replace(at, from.size(), to);
        };
    };
    // Several rows sit right at a limit: one byte over the maximum length, 2147483648 as the first
    // value past a signed 32-bit int, 16 and 41 around the range 17 to 40, and 1e39 above the
    // largest float of about 3.4e38.
    const struct {
        const char* name;
        int step;
        std::string text;
        std::string says;
    } rows[] = {
        {"not JSON", 2, "{\"G_CurrFloor\":", Snapshot(save_files::kBattleInfo) + ": not valid JSON"},
        {"over 1 MiB", 2, std::string(cloud::kMaxSnapshotBytes + 1, ' '), "longer than"},
        {"not UTF-8", 5, with(5, replace("20261224153000", "\xff")), "not valid JSON"},
        {"a member missing", 2, R"({"G_CurrFloor":1,"G_MaxFloor":1})", "no member G_SPFloor"},
        {"a member too many", 2, R"({"G_CurrFloor":1,"G_MaxFloor":1,"G_SPFloor":1,"x":1})",
         "unknown member x"},
        {"a bool as a number", 1, with(1, replace("\"FirstGame\":false", "\"FirstGame\":0")),
         "FirstGame is not true or false"},
        {"an int as a float", 2, with(2, replace(":42", ":42.0")), "G_CurrFloor is not a whole number"},
        {"floor 0", 2, with(2, replace(":42", ":0")), "G_CurrFloor is not a whole number from 1"},
        {"an int past 32 bits", 2, with(2, replace(":42", ":2147483648")), "G_CurrFloor"},
        {"a negative count", 3, with(3, replace("\"G_AdViewCount\":0", "\"G_AdViewCount\":-1")),
         "G_AdViewCount"},
        {"a negative big integer", 3, with(3, replace("\"G_RedDia\":\"0\"", "\"G_RedDia\":\"-5\"")),
         "G_RedDia is not a whole number from 0"},
        {"a big integer as a number", 3, with(3, replace("\"G_RedDia\":\"0\"", "\"G_RedDia\":0")),
         "G_RedDia"},
        {"a big integer with a leading zero", 3,
         with(3, replace("\"G_RedDia\":\"0\"", "\"G_RedDia\":\"07\"")), "G_RedDia"},
        {"a float past float", 3, with(3, replace("3600.1", "1e39")), "G_GameCurrPlayTime is not a number"},
        {"a long text", 5, with(5, replace("20261224153000", std::string(65, '9'))),
         "SaveTime is not a text"},
        {"16 open cells", 7, with(7, replace("\"G_NemoTrainingCount\":23", "\"G_NemoTrainingCount\":16")),
         "G_NemoTrainingCount is not a whole number from 17 to 40"},
        {"41 open cells", 7, with(7, replace("\"G_NemoTrainingCount\":23", "\"G_NemoTrainingCount\":41")),
         "G_NemoTrainingCount"},
        {"language 4", 1, with(1, replace("\"LangSelect\":1", "\"LangSelect\":4")), "LangSelect"},
        {"a rank past the top", 8, with(8, replace("[38,", "[39,")),
         "cell 0 is not a whole number from 0 to 38"},
        {"a negative cell", 8, with(8, replace("[38,", "[-1,")), "cell 0"},
        {"39 cells", 8, with(8, replace("[38,", "[")), "not a list of 40 cells"},
        {"a list one row short", 9, with(9, replace(",{\"Kind\":5,\"Level\":1}", "")),
         "holds 5 rows instead of 6"},
        {"a list row broken", 9, with(9, replace("{\"Kind\":4,", "{\"Kind\":9,")),
         "row 4: Kind is not a whole number from 0 to 5"},
        {"a list not a list", 10, "{}", "not a list"},
        {"a record not an object", 4, "[]", "not an object"},
        {"nested too deep", 9, "[[[[[[1]]]]]]", "nested deeper"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Starts as the played game, with floors 42 and 57. If the reader stored members as it
        // went, the row with a missing member would leave 1 and 1 here.
        GameRecords into = played;
        try {
            cloud::ReadSnapshot(row.text, row.step, into);
            // Reached only when nothing was thrown, that is, when the damaged text was taken.
            ADD_FAILURE() << "accepted";
        } catch (const cloud::SnapshotError& e) {
            EXPECT_NE(std::string(e.what()).find(row.says), std::string::npos) << e.what();
            // rfind from position 0 asks whether the message starts with the snapshot's name, so
            // an error always tells which record was refused.
            EXPECT_EQ(std::string(e.what()).rfind(cloud::SnapshotName(row.step), 0), 0u) << e.what();
        }
        EXPECT_EQ(AllTexts(into), AllTexts(played));
    }
}

TEST(CloudSnapshots, AnExportHoldsAllTwelveAndReadsBack) {
    const GameRecords played = PlayedGame();
    const std::string exported = cloud::ExportText(played);
    EXPECT_EQ(exported.rfind("{\"" + Snapshot(save_files::kSetting) + "\":{\"FirstGame\":false,", 0), 0u);
    EXPECT_EQ(AllTexts(cloud::ReadExport(exported)), AllTexts(played));

    // The piece includes its trailing comma, so cutting it out leaves valid JSON and the refusal
    // must come from the missing record.
    const std::string battle =
        "\"" + Snapshot(save_files::kBattleInfo) + "\":" + cloud::SnapshotText(played, 2) + ",";
    std::string lacking = exported;
    lacking.erase(lacking.find(battle), battle.size());
    EXPECT_THROW(cloud::ReadExport(lacking), cloud::SnapshotError);
    std::string extra = exported;
    // Inserted right after the opening brace, again with a comma, so the text stays valid JSON and
    // only the unknown name is wrong.
    extra.insert(1, "\"other.icfg\":1,");
    EXPECT_THROW(cloud::ReadExport(extra), cloud::SnapshotError);
    EXPECT_THROW(cloud::ReadExport("[]"), cloud::SnapshotError);
}

}  // namespace
