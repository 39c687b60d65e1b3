// The price ladder of bought units, and when the current prices follow it.
#include <gtest/gtest.h>

#include "persistence/save_fixture.h"
#include "state/cls_data.h"

namespace {

// Each price applies up to and including its bound: a count of 200 still costs 2 and 201 costs 3.
// Negative counts fall on the lowest step, and past 820000 the price stays at 4800. The last row
// is far too large for a 64-bit integer and checks that the count is compared as a BigInteger.
TEST(PriceLadder, PriceOfTheFirstBoundTheCountExceeds) {
    const struct {
        const char* count;
        int price;
    } rows[] = {
        {"-5", 2},
        {"0", 2},
        {"200", 2},
        {"201", 3},
        {"500", 3},
        {"501", 4},
        {"1000", 5},
        {"1001", 6},
        {"25001", 60},
        {"30000", 60},
        {"30001", 70},
        {"150001", 600},
        {"170000", 600},
        {"290001", 1300},
        {"310000", 1300},
        {"310001", 1400},
        {"330000", 1400},
        {"330001", 1500},
        {"430001", 2000},
        {"460001", 2200},
        {"820000", 4500},
        {"820001", 4800},
        {"123456789012345678901234567890123456789012345678901234567890", 4800},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.count);
        EXPECT_EQ(FileSaveLoad::LadderPrice(BigInteger::Parse(row.count)), row.price);
    }
}

using CreationPrices = SaveFilesTest;

TEST_F(CreationPrices, ReadingTheCountersPricesDiamondsAndFragmentsButNeverMoney) {
    // By the ladder, 201 gives 3 and 330001 gives 1500. The money count of 999999 would give 4800,
    // so a ladder price applied to money by mistake would be easy to see.
    ClsData::PlayNemoCreateInfo = {BigInteger(201), BigInteger(330001), BigInteger(999999)};
    Files().WriteFileNemoCreate();
    // Set just before the read, so that finding the same odd number afterwards proves the read
    // left the money price alone.
    ClsData::G_NemoCreateMoneyCond = BigInteger(1234567);
    Files().ReadFileNemoCreate();
    EXPECT_EQ(ClsData::G_NemoCreateDiaCond, 3);
    EXPECT_EQ(ClsData::G_NemoCreateFragCond, 1500);
    EXPECT_EQ(ClsData::G_NemoCreateMoneyCond, 1234567);

    // a new game starts at the standard prices, which the ladder replaces once the panel opens
    std::filesystem::remove(PathOf(save_files::kNemoCreate));
    // Without a file the counters start at 0 and the prices are 1, 1 and 1000000.
    // SetNemoCreateCond then applies the ladder, where a count of 0 costs 2, so diamonds and
    // fragments go from 1 to 2.
    Files().ReadFileNemoCreate();
    EXPECT_EQ(ClsData::G_NemoCreateDiaCond, 1);
    EXPECT_EQ(ClsData::G_NemoCreateFragCond, 1);
    EXPECT_EQ(ClsData::G_NemoCreateMoneyCond, 1000000);
    EXPECT_EQ(ClsData::PlayNemoCreateInfo.G_NemoCreateMoneyCount, 0);
    Files().SetNemoCreateCond();
    EXPECT_EQ(ClsData::G_NemoCreateDiaCond, 2);
    EXPECT_EQ(ClsData::G_NemoCreateFragCond, 2);
}

}  // namespace
