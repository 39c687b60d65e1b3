// The reinforcement panel through the scene: each kind's purchase, its prices, texts and maximum.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "app/state_dump.h"
#include "persistence/save_files.h"
#include "progression/cls_nemo_level_up_create.h"
#include "progression/cls_rein_force_cteate.h"
#include "progression/upgrade_fixture.h"

namespace {

// Opens the panel by calling its owner after the usual setup, so each test starts with rows
// already filled from the live list. Tests of the menu entries below use UpgradeFixture itself,
// since there the tap has to do the opening.
struct Reinforce : UpgradeFixture {
    void SetUp() override {
        UpgradeFixture::SetUp();
        Open<ClsReinForceCteate>("_PanBaseReinforce");
    }
    static std::string Row(int i, const std::string& part) {
        return "LstReinForceData/" + std::to_string(i) + "/" + part;
    }
    // Goes through the row's button as a player would, so a refused purchase shows as unchanged
    // data and not as an error.
    void Buy(int i) { Tap(Row(i, "SprReinforce")); }
    // A reference into the live list, read anew on each call because some tests replace the whole
    // list. at() throws for an index past a shortened list.
    static ClsReinForceCteate::struReinForceList& Entry(int i) {
        return ClsReinForceCteate::instance->LstReinForceData.at(static_cast<std::size_t>(i));
    }
    // Puts an entry as a save would have left it, and opens the panel again to show it.
    void Stored(int i, int level, const BigInteger& price) {
        // Writing the entry alone leaves the row's old texts in place; opening again is what
        // brings the labels and the button in line with it.
        Entry(i).Level = level;
        Entry(i).Cond = price;
        Open<ClsReinForceCteate>("_PanBaseReinforce");
    }
    static ClsData::PlayWaitNemoStru& Pool() { return ClsData::PlayWaitNemoInfo; }
};

TEST_F(UpgradeFixture, MenuEntriesOpenTheUpgradePanelsWithTheirRowsCurrent) {
    // As a list read since the start would have left it.
    ClsReinForceCteate::instance->LstReinForceData.at(0).Level = 7;
    Tap("SprMenuReinforce");
    EXPECT_EQ(Text("LstReinForceData/0/LblLevel"), "7");
    Tap("LstReinForceData/0/SprReinforce");
    EXPECT_EQ(Text("LstReinForceData/0/LblLevel"), "8");
    Tap("SprMenuItem");
    EXPECT_EQ(Text("LstItemData/0/LblCond"), "100");
    EXPECT_EQ(Scene().Find("LstReinForceData/0/LblLevel"), nullptr) << "one panel in front at a time";
    Tap("SprMenuNemoUp");
    EXPECT_EQ(Text("LstNemoLevelUpData/0/LblName"), "Private");
}

TEST_F(UpgradeFixture, TheFirstUnitsRankAndEveryItemAreInReachWithoutScrolling) {
    Tap("SprMenuNemoUp");
    // Row 8 is the rank of the unit a new game starts with, hence the first one a player wants to
    // raise.
    Tap("LstNemoLevelUpData/8/SprNemoUP");
    EXPECT_EQ(Text("LstNemoLevelUpData/8/LblLevel"), "1");
    Tap("SprMenuItem");
    Tap("LstItemData/5/SprItem");
    EXPECT_EQ(ClsData::PlayGameInfo2.G_OfflineAmt, 50000);
    EXPECT_EQ(Text("LstItemData/5/LblLevel"), "1");
}

TEST_F(Reinforce, AttackPricesGrowThirtyPercentAndEachPurchaseAddsOnePercentOfBase) {
    // A copy, and the yardstick for the whole test: every bonus is taken from this base and does
    // not compound. With a base of 1,000, three percent makes 1,030, where three steps of one
    // percent on each other would make slightly more.
    const BigInteger base = ClsNemoLevelUpCreate::instance->LstNemoLevelUpData.at(8).Attact;
    auto attack = [&](int percent) { return base + (base * percent).DivPow10(2); };
    EXPECT_EQ(Text(Row(0, "LblValue")), "Attack 1% Plus");
    EXPECT_EQ(Text(Row(0, "LblCond")), "20,000");
    // Level 1 already carries one percent, before anything is bought.
    EXPECT_EQ(FirstUnit().NAttact, attack(1));

    Buy(0);
    EXPECT_EQ(Text(Row(0, "LblLevel")), "2");
    EXPECT_EQ(Text(Row(0, "LblValue")), "Attack 2% Plus");
    // 20,000 times 1.3 is 26,000, and that times 1.3 is the 33,800 after the next purchase.
    EXPECT_EQ(Text(Row(0, "LblCond")), "26,000");
    EXPECT_EQ(FirstUnit().NAttact, attack(2)) << "the unit takes the bonus at once";
    Buy(0);
    EXPECT_EQ(Text(Row(0, "LblCond")), "33,800");
    EXPECT_EQ(FirstUnit().NAttact, attack(3));
    // The two prices shown before each tap are paid, 46,000 together; the 33,800 now on the label
    // is only the next one.
    EXPECT_EQ(Money(), 1000000 - 20000 - 26000);

    Buy(1);
    EXPECT_EQ(Text(Row(1, "LblValue")), "Earning Coin 2% Plus");
    EXPECT_EQ(Entry(1).Value, 2);
}

TEST_F(Reinforce, APriceAboveThePurseChangesNothing) {
    EXPECT_EQ(Image(Row(0, "SprReinforce")), "UP07");
    Money() = 19999;
    // The purse was changed behind the panel's back, so the image follows only once the periodic
    // refresh has run.
    RunSeconds(2.1);
    EXPECT_EQ(Image(Row(0, "SprReinforce")), "UP04") << "the button follows the purse";
    Buy(0);
    EXPECT_EQ(Entry(0).Level, 1);
    EXPECT_EQ(Money(), 19999);
    // Exactly the price is enough and leaves zero; one coin less was refused above.
    Money() = 20000;
    Buy(0);
    EXPECT_EQ(Entry(0).Level, 2);
    EXPECT_EQ(Money(), 0);
}

TEST_F(Reinforce, OpenCellsShowTheirTileUpToTheFortieth) {
    Money() = BigInteger::Parse("1000000000000");
    // Cells count from 0, so CellBase17 is the eighteenth, the first one still closed in a new
    // game.
    EXPECT_EQ(Scene().Find("CellBase17"), nullptr);
    Buy(2);
    EXPECT_EQ(Pool().G_NemoTrainingCount, 18);
    EXPECT_NE(Scene().Find("CellBase17"), nullptr);
    // The letter A stands for three digits cut off: 5,000,000 times 5.1 is 25,500,000, shown as
    // 25,500A.
    EXPECT_EQ(Text(Row(2, "LblCond")), "25,500A") << "5.1 times the price";

    Pool().G_NemoTrainingCount = 39;
    // Level and count are kept in step: 17 cells at level 1 make 39 at level 23, one purchase
    // short of the limit.
    Stored(2, 23, 5000000);
    Buy(2);
    EXPECT_EQ(Pool().G_NemoTrainingCount, 40);
    EXPECT_NE(Scene().Find("CellBase39"), nullptr);
    EXPECT_EQ(Text(Row(2, "LblCond")), "The highest level");
    EXPECT_EQ(Image(Row(2, "SprReinforce")), "Max07");
    // Taken after the last purchase, so the further tap has to leave both the purse and the level
    // alone.
    const BigInteger money = Money();
    Buy(2);
    EXPECT_EQ(Money(), money);
    EXPECT_EQ(Entry(2).Level, 24);
}

TEST_F(Reinforce, PoolCapacityGrowsByOne) {
    Money() = 2500000;
    Buy(3);
    EXPECT_EQ(Pool().G_NemoWaitTotCount, 21);
    EXPECT_EQ(Text(Row(3, "LblValue")), "Maximum Waiter  1  Plus");
    // Read back from the disk, which shows that the purchase itself wrote the pool and did not
    // leave it to a later save.
    EXPECT_EQ(Saved<ClsData::PlayWaitNemoStru>(save_files::kWaitNemo).G_NemoWaitTotCount, 21);
}

TEST_F(Reinforce, WaitTimeFallsByAFifthOfASecondDownToTwo) {
    Money() = BigInteger::Parse("1000000000000");
    Buy(4);
    // Compared exactly, so the subtraction has to land on the very float that 6.8f is; the same
    // holds for 2.0f below.
    EXPECT_EQ(Pool().G_WaitTime, 6.8f);
    EXPECT_EQ(Text(Row(4, "LblValue")), "Wait Time 0.2 Minus(6.8)");

    Pool().G_WaitTime = 2.2f;
    // 24 purchases of 0.2 s take the wait from 7.0 to 2.2, which is level 25, so the next one
    // reaches the floor of 2.
    Stored(4, 25, 5000000);
    Buy(4);
    EXPECT_EQ(Pool().G_WaitTime, 2.0f);
    EXPECT_EQ(Text(Row(4, "LblValue")), "Wait Time 0.2 Minus(2.0)");
    EXPECT_EQ(Text(Row(4, "LblCond")), "The highest level");
    EXPECT_EQ(Image(Row(4, "SprReinforce")), "Max07");
    const BigInteger money = Money();
    Buy(4);
    EXPECT_EQ(Money(), money) << "at 2 s further taps are refused";
}

TEST_F(Reinforce, CreationRankFollowsItsPriceTableToRankFifteen) {
    // Parsed from text because the prices near the top rank are beyond a 64-bit integer.
    Money() = BigInteger::Parse("1000000000000000000000000000");
    Buy(5);
    EXPECT_EQ(Pool().G_NemoCreateUPCount, 2);
    // The text names the rank the next purchase would bring, 3 while the count is 2. At the
    // maximum it stays at 15, as there is no next one.
    EXPECT_EQ(Text(Row(5, "LblValue")), "Rank at creation 3 May increase");
    EXPECT_EQ(Entry(5).Cond, 100000000);

    Pool().G_NemoCreateUPCount = 14;
    Stored(5, 14, BigInteger::Parse("27556200000000000000000000"));
    Buy(5);
    EXPECT_EQ(Pool().G_NemoCreateUPCount, 15);
    EXPECT_EQ(Text(Row(5, "LblValue")), "Rank at creation 15 May increase");
    EXPECT_EQ(Text(Row(5, "LblCond")), "The highest level");
    EXPECT_EQ(Image(Row(5, "SprReinforce")), "Max07");
    const BigInteger money = Money();
    Buy(5);
    EXPECT_EQ(Money(), money);
}

TEST_F(Reinforce, PurchasesSurviveARestart) {
    Money() = BigInteger::Parse("1000000000000");
    Buy(0);
    Buy(0);
    Buy(4);
    // Copied before the restart, since Money() refers to static data that is loaded again.
    const BigInteger money = Money();
    Restart();
    // The text table is filled at the first frame, so the labels checked below need it to have
    // run.
    RunFrames(2);
    StartGame();
    Open<ClsReinForceCteate>("_PanBaseReinforce");
    EXPECT_EQ(Text(Row(0, "LblLevel")), "3");
    EXPECT_EQ(Text(Row(0, "LblCond")), "33,800");
    EXPECT_EQ(Text(Row(4, "LblValue")), "Wait Time 0.2 Minus(6.8)");
    EXPECT_EQ(Pool().G_WaitTime, 6.8f);
    EXPECT_EQ(Money(), money);
}

TEST_F(Reinforce, TheDumpShowsTheRowsOfTheOpenPanelOnly) {
    const std::string dump = DumpState(Scene());
    const auto rows = dump.find("\"rows\":{\"LstReinForceData\":[{");
    // Stops the test here, because the searches below start from this position.
    ASSERT_NE(rows, std::string::npos) << dump.substr(dump.find("\"rows\""));
    EXPECT_NE(dump.find("\"LblValue\":\"Wait Time 0.2 Minus(7.0)\"", rows), std::string::npos);
    EXPECT_NE(dump.find("\"LblCond\":\"20,000\"", rows), std::string::npos);
    EXPECT_NE(dump.find("\"SprReinforce\":\"UP07\"", rows), std::string::npos);
    EXPECT_EQ(dump.find("\"LstItemData\":[{", rows), std::string::npos) << "the item panel is not open";

    // The panel stays active and is only moved aside, so the dump has to judge by position whether
    // it is open.
    Find("_PanBaseReinforce").SetPosition({3, 0, 0});
    EXPECT_NE(DumpState(Scene()).find("\"rows\":{}"), std::string::npos) << "a panel put away shows no rows";
}

// Sound behaviour where the game as first designed went wrong.

TEST_F(Reinforce, APurchaseSavesThePurseThatPaidForIt) {
    Buy(0);
    // Purse and list lie in separate files and both must be written by the one purchase; a level
    // saved without its payment would be free after a crash.
    EXPECT_EQ(Saved<ClsData::PlayGameStru>(save_files::kGame).G_Money, 1000000 - 20000);
    EXPECT_EQ(Saved<std::vector<ClsReinForceCteate::struReinForceList>>(save_files::kReinForce).at(0).Level,
              2);
}

TEST_F(Reinforce, APurchaseReadsTheEntryOfTheListInForceNow) {
    // A later list read (a cloud load) replaces the list the rows were shown from.
    auto list = ClsReinForceCteate::DefaultList();
    list[0].Level = 10;
    list[0].Value = 10;
    list[0].Cond = 50000;
    // The panel is not opened again, so the row still shows level 1 at 20,000. The tap must charge
    // the 50,000 of the new entry and raise its price by 30 percent to 65,000.
    ClsReinForceCteate::instance->LstReinForceData = list;
    Buy(0);
    EXPECT_EQ(Entry(0).Level, 11);
    EXPECT_EQ(Entry(0).Value, 11);
    EXPECT_EQ(Entry(0).Cond, 65000);
    EXPECT_EQ(Money(), 1000000 - 50000);
}

TEST_F(Reinforce, TheMaximumImageStaysThroughTheButtonRefresh) {
    Money() = BigInteger::Parse("1000000000000");
    Pool().G_WaitTime = 2.2f;
    Stored(4, 25, 5000000);
    Buy(4);
    ASSERT_EQ(Image(Row(4, "SprReinforce")), "Max07");
    // Long enough for several button refreshes, each of which sets images by what the purse can
    // pay and could put the buy image back.
    RunSeconds(5);
    EXPECT_EQ(Image(Row(4, "SprReinforce")), "Max07");
    Open<ClsReinForceCteate>("_PanBaseReinforce");
    EXPECT_EQ(Image(Row(4, "SprReinforce")), "Max07");
    EXPECT_EQ(Image(Row(0, "SprReinforce")), "UP07");
}

// Each row damages one field of entry 0 and leaves the rest at the defaults, with enough money for
// the purchase, so a refusal can come only from the bad value. Raising the largest int by one
// would overflow, which is undefined for a signed type.
TEST_F(Reinforce, SavedListsOutsideTheirBoundsSellNothing) {
    const struct {
        const char* name;
        int kind;
        int level;
    } rows[] = {
        {"a kind outside 0 to 5", 9, 1},
        {"a negative kind", -1, 1},
        {"a level at the largest int", 0, std::numeric_limits<int>::max()},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto list = ClsReinForceCteate::DefaultList();
        list[0].Kind = row.kind;
        list[0].Level = row.level;
        ClsReinForceCteate::instance->LstReinForceData = list;
        Open<ClsReinForceCteate>("_PanBaseReinforce");
        const BigInteger money = Money();
        Buy(0);
        EXPECT_EQ(Money(), money);
        EXPECT_EQ(Entry(0).Level, row.level);
    }

    // Entry 0 still has the largest level from the last round; entries 1 and 2 are defaults, and 3
    // to 5 are gone although their rows remain in the scene.
    ClsReinForceCteate::instance->LstReinForceData.resize(3);
    Open<ClsReinForceCteate>("_PanBaseReinforce");
    const BigInteger money = Money();
    Buy(5);
    EXPECT_EQ(Money(), money) << "a row past the end of a short list";
    Buy(1);
    EXPECT_EQ(Entry(1).Level, 2) << "the rows the list still has sell as before";
}

}  // namespace
