// The level-up panel through the scene: a rank's level, attack and price, and the units on the board.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "persistence/file_save_load.h"
#include "persistence/save_files.h"
#include "progression/cls_nemo_level_up_create.h"
#include "progression/upgrade_fixture.h"

namespace {

// Opens the level-up panel on top of the common upgrade fixture. Rows and entries count ranks from
// 0, so row 0 shows rank 1 and row 37 shows the image of rank 38.
struct LevelUp : UpgradeFixture {
    void SetUp() override {
        UpgradeFixture::SetUp();
        Open<ClsNemoLevelUpCreate>("_PanBaseNemoUP");
    }
    static std::string Row(int rank, const std::string& part) {
        return "LstNemoLevelUpData/" + std::to_string(rank) + "/" + part;
    }
    void Buy(int rank) {
        // The list is long, so the button is brought into view before the tap, which has to land
        // on it.
        ScrollIntoView(Row(rank, "SprNemoUP"));
        Tap(Row(rank, "SprNemoUP"));
    }
    static ClsNemoLevelUpCreate::struNemoLevelList& Entry(int rank) {
        return ClsNemoLevelUpCreate::instance->LstNemoLevelUpData.at(static_cast<std::size_t>(rank));
    }
};

TEST_F(LevelUp, ALevelRaisesAttackFivePercentAtLeastOneAndPriceSevenPercent) {
    EXPECT_EQ(Text(Row(0, "LblName")), "Private");
    EXPECT_EQ(Text(Row(0, "LblRank")), "1");
    EXPECT_EQ(Text(Row(0, "LblAttact")), "12");
    EXPECT_EQ(Text(Row(0, "LblMoney")), "400");
    EXPECT_EQ(Text(Row(0, "LblLevel")), "0");
    EXPECT_EQ(Image(Row(0, "SprNemoRankL")), "Rank01_Clear");
    EXPECT_EQ(Image(Row(37, "SprNemoRankL")), "Rank38_Clear");
    // 5 % of 12 is 0.6, which leaves nothing in whole numbers, so the minimum of one applies and
    // the attack becomes 13. The price grows by 7 % of 400, which is 28.
    Buy(0);
    EXPECT_EQ(Text(Row(0, "LblLevel")), "1");
    EXPECT_EQ(Text(Row(0, "LblAttact")), "13");
    EXPECT_EQ(Text(Row(0, "LblMoney")), "428");
    EXPECT_EQ(Money(), 1000000 - 400);
    EXPECT_EQ(Entry(0).Level, 1);
    EXPECT_EQ(Entry(0).Life, 100) << "life and defence are never bought";
    EXPECT_EQ(Entry(0).Defence, 20);
}

TEST_F(LevelUp, MoneyEqualToThePriceIsEnoughAndOneLessIsNot) {
    Money() = 399;
    Buy(0);
    EXPECT_EQ(Entry(0).Level, 0);
    EXPECT_EQ(Money(), 399);
    Money() = 400;
    Buy(0);
    EXPECT_EQ(Entry(0).Level, 1);
    EXPECT_EQ(Money(), 0);
}

TEST_F(LevelUp, TheUnitsOfTheRankTakeTheirNewAttackAtOnce) {
    const BigInteger before = FirstUnit().NAttact;
    // Copied before the purchase, because the entry itself changes with it.
    const BigInteger base = Entry(8).Attact;
    Buy(8);  // the rank of the first unit
    // DivPow10(2) divides by 100, so this is the old attack plus 5 % of it in whole numbers.
    EXPECT_EQ(Entry(8).Attact, base + (base * 5).DivPow10(2));
    EXPECT_GT(FirstUnit().NAttact, before);
    EXPECT_EQ(FirstUnit().NAttact, Entry(8).Attact + (Entry(8).Attact).DivPow10(2)) << "with the 1 % bonus";
}

TEST_F(LevelUp, KingAndEmpireKeepTheirNamesInEveryLanguage) {
    EXPECT_EQ(Text(Row(35, "LblName")), "Superior General of the Army");
    EXPECT_EQ(Text(Row(36, "LblName")), "King");
    EXPECT_EQ(Text(Row(37, "LblName")), "Empire");
    ClsData::PlaySetting.LangSelect = 1;
    // The restart reads the settings from the file, so the language has to be written before it or
    // the choice would be lost.
    FileSaveLoad::instance->WriteFileSetting();
    Restart();
    RunFrames(2);
    StartGame();
    Open<ClsNemoLevelUpCreate>("_PanBaseNemoUP");
    EXPECT_EQ(Text(Row(0, "LblName")), "이병");
    EXPECT_EQ(Text(Row(36, "LblName")), "King");
    EXPECT_EQ(Text(Row(37, "LblName")), "Empire");
}

TEST_F(LevelUp, LevelsSurviveARestart) {
    Buy(0);
    Buy(0);
    Restart();
    RunFrames(2);
    StartGame();
    Open<ClsNemoLevelUpCreate>("_PanBaseNemoUP");
    EXPECT_EQ(Text(Row(0, "LblLevel")), "2");
    // The price goes from 400 to 428, and 7 % of 428 is 29.96, of which only 29 is added: 457.
    EXPECT_EQ(Entry(0).Money, 457);
}

TEST_F(LevelUp, APurchaseSavesThePurseAndReadsTheListInForceNow) {
    Buy(0);
    EXPECT_EQ(Saved<ClsData::PlayGameStru>(save_files::kGame).G_Money, 1000000 - 400);

    // An edited copy replaces the whole list without opening the panel again, so the purchase must
    // take its level and price from the new list: it costs 1000, not 428.
    auto list = ClsNemoLevelUpCreate::instance->LstNemoLevelUpData;
    list[0].Level = 50;
    list[0].Money = 1000;
    ClsNemoLevelUpCreate::instance->LstNemoLevelUpData = list;
    Buy(0);
    EXPECT_EQ(Entry(0).Level, 51);
    // The growth goes by the level just reached: level 50 would still give 7 %, or 1070.
    EXPECT_EQ(Entry(0).Money, 1065) << "the 51st level grows the price by 6.5 %";
    EXPECT_EQ(Money(), 1000000 - 400 - 1000);
}

TEST_F(LevelUp, ALevelAtTheLargestIntIsNotBought) {
    // The purse holds far more than the price of 400, so only the level can stop this purchase;
    // adding one to it would overflow.
    Entry(0).Level = std::numeric_limits<int>::max();
    const BigInteger money = Money();
    Buy(0);
    EXPECT_EQ(Entry(0).Level, std::numeric_limits<int>::max());
    EXPECT_EQ(Money(), money);
}

}  // namespace
