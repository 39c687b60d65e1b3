// native-only: captures the console through its file descriptors.
// The item panel through the scene: first purchases, later growth, the locks at level 100 and the
// effects on the units and on the offline money.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "persistence/save_files.h"
#include "progression/cls_item_create.h"
#include "progression/upgrade_fixture.h"

namespace {

// Opens the item panel before each test and gives short names to its rows, entries and two purses.
// Row i on screen shows entry i of LstItemData.
struct Items : UpgradeFixture {
    void SetUp() override {
        UpgradeFixture::SetUp();
        Open<ClsItemCreate>("_PanBaseItem");
    }
    static std::string Row(int i, const std::string& part) {
        return "LstItemData/" + std::to_string(i) + "/" + part;
    }
    void Buy(int i) { Tap(Row(i, "SprItem")); }
    // Returns a reference into the live list, so writes change the running game; at() throws when
    // the list is too short.
    static ClsItemCreate::struItemList& Entry(int i) {
        return ClsItemCreate::instance->LstItemData.at(static_cast<std::size_t>(i));
    }
    // Puts an entry into a chosen state without paying, then reopens the panel so that its row is
    // drawn from it. The price in Cond is not set here.
    void Stored(int i, int level, int value) {
        Entry(i).Level = level;
        Entry(i).Value = value;
        Entry(i).CoolTime = 30;
        Open<ClsItemCreate>("_PanBaseItem");
    }
    static BigInteger& RedDia() { return ClsData::PlayGameInfo.G_RedDia; }
    static BigInteger& Fragments() { return ClsData::PlayGameInfo.G_Fragment; }
};

TEST_F(Items, AttackItemFirstPurchaseSetsItsValueThenGrowsTenPercentAPurchase) {
    EXPECT_EQ(Text(Row(0, "LblValue")), "Increases damage when purchased");
    EXPECT_EQ(Image(Row(0, "SprItem")), "buy05");
    EXPECT_EQ(Image(Row(0, "IconCond_")), "icon_theme1_55");
    EXPECT_EQ(Image(Row(0, "Icon_")), "Sword01");
    EXPECT_EQ(Text(Row(0, "LblCond")), "100");
    const BigInteger before = FirstUnit().NAttact;

    // The first purchase costs 100, taking 1000 to 900, and lowers the price to 20. The second
    // takes 900 to 880 and raises the price by a tenth, to 22.
    Buy(0);
    EXPECT_EQ(RedDia(), 900);
    EXPECT_EQ(Text(Row(0, "LblValue")), "Attack :1%");
    EXPECT_EQ(Text(Row(0, "LblCond")), "20");
    EXPECT_EQ(Text(Row(0, "LblLevel")), "1");
    EXPECT_EQ(Image(Row(0, "SprItem")), "UP05");
    EXPECT_EQ(Entry(0).CoolTime, 30);
    EXPECT_GT(FirstUnit().NAttact, before) << "the attack bonus reaches the units at once";

    Buy(0);
    EXPECT_EQ(RedDia(), 880);
    EXPECT_EQ(Entry(0).Value, 2);
    EXPECT_EQ(Text(Row(0, "LblCond")), "22");
}

TEST_F(Items, TheOfflineItemSetsTheRateTheNextAbsencePays) {
    EXPECT_EQ(Image(Row(5, "IconCond_")), "icon_theme6_55");
    Buy(5);
    EXPECT_EQ(Fragments(), 900);
    EXPECT_EQ(ClsData::PlayGameInfo2.G_OfflineAmt, 50000);
    EXPECT_EQ(Text(Row(5, "LblValue")), "OffLine Earning Coin(Per Seconds) :50,000");
    Buy(5);
    EXPECT_EQ(Fragments(), 880);
    EXPECT_EQ(ClsData::PlayGameInfo2.G_OfflineAmt, 60000);
    EXPECT_EQ(Entry(5).Cond, 22);
    EXPECT_EQ(Saved<ClsData::PlayGameStru2>(save_files::kGame2).G_OfflineAmt, 60000);

    // 660 is 11 times 60, and the total owed is the rate of 60,000 times 11 = 660,000.
    Background(660);
    EXPECT_EQ(ClsData::G_OffLineTotAmt, 60000 * 11);
}

TEST_F(Items, AttackSpeedShortensTheUnitsPeriodByTwoHundredthsALevel) {
    const float period = FirstUnit().AttactCoolTime;
    Buy(4);
    EXPECT_EQ(Text(Row(4, "LblValue")), "AttackSpeed : -0.02Seconds");
    EXPECT_NEAR(FirstUnit().AttactCoolTime, period - 0.02f, 1e-5);

    // Value is in hundredths of a second: level 49 holds 98, a purchase adds 2, and 100 reads as
    // 1.00. The period was read before the first purchase, so the whole bonus is 50 x 0.02.
    Stored(4, 49, 98);
    Buy(4);
    EXPECT_EQ(Entry(4).Level, 50);
    EXPECT_EQ(Text(Row(4, "LblValue")), "AttackSpeed : -1.00Seconds");
    EXPECT_NEAR(FirstUnit().AttactCoolTime, period - 1.0f, 1e-5);
}

TEST_F(Items, CriticalDamageShowsItsTwoFixedTexts) {
    // The label drawn on opening has no blank between its two words; the one written after a
    // purchase does.
    Stored(2, 1, 20);
    EXPECT_EQ(Text(Row(2, "LblValue")), "크리추공 :20%");
    Buy(2);
    EXPECT_EQ(Text(Row(2, "LblValue")), "크리 추공 :21%");
    EXPECT_EQ(Entry(2).Cond, 250) << "25 % at level 2";
}

TEST_F(Items, CriticalChanceLocksAtLevelHundred) {
    Stored(3, 99, 99);
    Buy(3);
    EXPECT_EQ(Entry(3).Level, 100);
    EXPECT_EQ(Text(Row(3, "LblCond")), "The highest level");
    EXPECT_EQ(Image(Row(3, "SprItem")), "Max05");
    const BigInteger fragments = Fragments();
    Buy(3);
    EXPECT_EQ(Fragments(), fragments);
    EXPECT_EQ(Entry(3).Level, 100);

    // After a restart the lock has to follow from the saved level, since nothing the earlier panel
    // held in memory can be relied on.
    Restart();
    RunFrames(2);
    StartGame();
    Open<ClsItemCreate>("_PanBaseItem");
    EXPECT_EQ(Image(Row(3, "SprItem")), "Max05");
    EXPECT_EQ(Text(Row(3, "LblCond")), "The highest level");
    Buy(3);
    EXPECT_EQ(Entry(3).Level, 100);
}

TEST_F(Items, APriceAboveThePurseChangesNothing) {
    RedDia() = 99;
    RunSeconds(2.1);
    EXPECT_EQ(Image(Row(0, "SprItem")), "buy05") << "an item never bought keeps its buy image";
    Buy(0);
    EXPECT_EQ(Entry(0).Level, 0);
    EXPECT_EQ(RedDia(), 99);
    // The stored entry keeps its price of 100, so 99 is still one short; a row that has been
    // bought once then changes to UP04 after the refresh, where an affordable one shows UP05.
    Stored(0, 1, 1);
    RunSeconds(2.1);
    EXPECT_EQ(Image(Row(0, "SprItem")), "UP04");
}

TEST_F(Items, ATapOnAnItemPictureIsOnlyTraced) {
    ClsData::IsShowDebug = true;
    // Capture begins before the tap. The debug flag is static, so it is put back afterwards to
    // keep tracing out of later tests.
    testing::internal::CaptureStderr();
    Tap(Row(2, "Icon_"));
    const std::string console = testing::internal::GetCapturedStderr();
    ClsData::IsShowDebug = false;
    EXPECT_NE(console.find("ItemEventClick::OnClick sname=Icon_"), std::string::npos) << console;
    EXPECT_EQ(Entry(2).Level, 0);
    EXPECT_EQ(RedDia(), 1000);
}

// Sound behaviour where the game as first designed went wrong.

TEST_F(Items, APurchaseSavesThePurseThatPaidForIt) {
    Buy(0);
    EXPECT_EQ(Saved<ClsData::PlayGameStru>(save_files::kGame).G_RedDia, 900);
}

TEST_F(Items, AMaxedRowKeepsItsImageAndStillServesAListReadLater) {
    Stored(3, 99, 99);
    Buy(3);
    RunSeconds(3);
    EXPECT_EQ(Image(Row(3, "SprItem")), "Max05") << "the button refresh keeps the maximum";

    // A later list read (a cloud load) brings back a lower level; the row sells it.
    auto list = ClsItemCreate::DefaultList();
    // The list is replaced without reopening the panel, so the row must consult the entry at the
    // tap instead of remembering that it was locked; level 50 then becomes 51.
    list[3] = {3, 50, BigInteger(50), 3, BigInteger(100), 30};
    ClsItemCreate::instance->LstItemData = list;
    Buy(3);
    EXPECT_EQ(Entry(3).Level, 51);
}

TEST_F(Items, SavedListsOutsideTheirBoundsSellNothing) {
    const struct {
        const char* name;
        int kind;
        int level;
    } rows[] = {
        {"a kind outside 0 to 5", 7, 1},
        {"a level at the largest int", 0, std::numeric_limits<int>::max()},
    };
    // At the largest int, level + 1 would overflow, so the sale has to be refused before the level
    // is raised.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto list = ClsItemCreate::DefaultList();
        list[0] = {row.kind, row.level, BigInteger(5), 2, BigInteger(10), 30};
        ClsItemCreate::instance->LstItemData = list;
        Open<ClsItemCreate>("_PanBaseItem");
        Buy(0);
        EXPECT_EQ(RedDia(), 1000);
        EXPECT_EQ(Entry(0).Level, row.level);
    }
    // Entries 0 and 1 remain, so Entry(5) would throw; the unchanged purse is what shows that
    // nothing was sold.
    ClsItemCreate::instance->LstItemData.resize(2);
    Open<ClsItemCreate>("_PanBaseItem");
    Buy(5);
    EXPECT_EQ(Fragments(), 1000) << "a row past the end of a short list";
}

}  // namespace
