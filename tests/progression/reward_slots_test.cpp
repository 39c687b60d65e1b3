// The reward panel through the scene: claims of the four slots, their waits, the amounts by the best
// floor, what a claim saves, and the rows' fit.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "persistence/save_files.h"
#include "platform/ui/row_list.h"
#include "progression/cls_ad_cteate.h"
#include "progression/cls_item_create.h"
#include "progression/cls_rein_force_cteate.h"
#include "progression/upgrade_fixture.h"
#include "state/log_mgr.h"

namespace {

// Starts each test on the open reward panel with all waits at zero. The accessors return
// references to the live game data, so a test can both read it and set it; a value to compare with
// later must be copied first.
struct RewardSlots : UpgradeFixture {
    void SetUp() override {
        UpgradeFixture::SetUp();
        // No money bonus, so that the amounts are those of the floor alone.
        ClsReinForceCteate::instance->LstReinForceData.at(1).Value = 0;
        RunSeconds(1.1);  // the wave's banner is gone, the ticks are a second apart
        Tap("SprMenuAd");
    }
    static std::string Row(int i, const std::string& part) {
        return "LstAdData/" + std::to_string(i) + "/" + part;
    }
    // The slot number is also the row index, 1 to 4, as row 0 holds no slot.
    void Claim(int slot) { Tap(Row(slot, "SprAd")); }
    static BigInteger& RedDia() { return ClsData::PlayGameInfo.G_RedDia; }
    static BigInteger& Fragments() { return ClsData::PlayGameInfo.G_Fragment; }
    static ClsData::PlayAdStru& Slots() { return ClsData::PlayAdInfo; }
    static int Views() { return ClsData::PlayGameInfo.G_AdViewCount; }
    // A log that cannot be opened reads as an empty string, so a search in it fails its check
    // instead of throwing.
    std::string LogText() const {
        std::ifstream in(LogMgr::LogFilePath());
        return {std::istreambuf_iterator<char>(in), {}};
    }
};

TEST_F(RewardSlots, ANewGameOffersEverySlotAndTheFirstPaysThenWaitsTenMinutes) {
    EXPECT_EQ(Scene().Find("LstAdData/0"), nullptr) << "row 0 is no slot";
    EXPECT_EQ(Text(Row(1, "LblKind")), "View Ad");
    EXPECT_EQ(Text(Row(1, "LblValue")), "Coin 100,000 Gain");
    EXPECT_EQ(Text(Row(2, "LblValue")), "Red Dia 100 Gain");
    EXPECT_EQ(Text(Row(3, "LblValue")), "Blue Dia 100 Gain");
    EXPECT_EQ(Text(Row(4, "LblKind")), "NOAd");
    EXPECT_EQ(Text(Row(4, "LblValue")), "Acqire resources without advertising.");
    // The rest times and the button images are set by the once-a-second refresh, not by opening
    // the panel alone.
    RunSeconds(1);  // a refresh after the opening's
    for (int slot = 1; slot <= 4; ++slot) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(Text(Row(slot, "LblRestTime")), "0");
        EXPECT_EQ(Image(Row(slot, "SprAd/_sprtxt")), slot == 4 ? "icon_theme0_132" : "Icon_100_100_Receive");
    }

    const BigInteger money = Money();
    const int views = Views();
    Claim(1);
    EXPECT_EQ(Money(), money + 100000);
    EXPECT_EQ(Views(), views + 1);
    // The payment and the wait are set within the tap; only the label and the image lag until the
    // refresh.
    EXPECT_EQ(Slots().G_AD01WaitTimeRest, 600);
    EXPECT_EQ(Text(Row(1, "LblRestTime")), "0") << "the label follows at the next refresh";
    RunSeconds(1);
    // One tick has passed: 599 seconds are 9 times 60 and 59.
    EXPECT_EQ(Text(Row(1, "LblRestTime")), "9M 59S");
    EXPECT_EQ(Image(Row(1, "SprAd/_sprtxt")), "Icon_100_100_Wait");
    // The parentheses around the colour keep its commas from being read as separate macro
    // arguments.
    EXPECT_EQ(Find(Row(1, "SprAd")).GetBehaviour<ui::Sprite>()->tint, (ui::Color{0.5f, 0.5f, 0.5f, 1}));
    // The wait with the purse, so that a crash cannot pay the slot twice.
    EXPECT_EQ(Saved<ClsData::PlayGameStru>(save_files::kGame).G_Money, money + 100000);
    // Still 600 although a tick has gone by, so this is what the claim wrote and not a later save.
    EXPECT_EQ(Saved<ClsData::PlayAdStru>(save_files::kAd).G_AD01WaitTimeRest, 600);

    const BigInteger before = Money();
    Claim(1);
    EXPECT_EQ(Money(), before) << "a waiting slot pays nothing";
    EXPECT_EQ(Views(), views + 1);
}

TEST_F(RewardSlots, TheFourthSlotPaysAllThreeAmountsAndWaitsThreeHours) {
    const BigInteger money = Money();
    const BigInteger diamonds = RedDia();
    const BigInteger fragments = Fragments();
    const int views = Views();
    Claim(4);
    EXPECT_EQ(Money(), money + 100000);
    EXPECT_EQ(RedDia(), diamonds + 100);
    EXPECT_EQ(Fragments(), fragments + 100);
    EXPECT_EQ(Views(), views) << "not counted as a collected reward";
    // Three hours in seconds. The fourth slot keeps its wait in the AD06 field, so slot number and
    // field number differ here.
    EXPECT_EQ(Slots().G_AD06WaitTimeRest, 10800);
    EXPECT_EQ(Text(Row(4, "LblValue")), "Coin=100,000,Red Dia=100,Blue Dia=100");
    EXPECT_EQ(Saved<ClsData::PlayAdStru>(save_files::kAd).G_AD06WaitTimeRest, 10800);
    EXPECT_EQ(Saved<ClsData::PlayGameStru>(save_files::kGame).G_Fragment, fragments + 100);

    Claim(2);
    // Time away counts against the waits as well: 10,800 less 200 leaves 10,600, and the 600 of
    // the second slot become 400.
    Background(200);
    EXPECT_EQ(Slots().G_AD06WaitTimeRest, 10600);
    EXPECT_EQ(Slots().G_AD02WaitTimeRest, 400);
    // Takes the fourth slot's wait exactly to zero. An absence this long also opens the offline
    // popup, which is closed before the next claim.
    Background(10600);
    Tap("BtnOfflineCancel");
    // Read after the return, so that offline money credited by it is not taken for the slot's
    // payment.
    const BigInteger before = Money();
    Claim(4);
    EXPECT_EQ(Money(), before + 100000) << "claimable again three hours later";
}

TEST_F(RewardSlots, TheFirstThreeSlotsPayTheBestFloorOfTheClaimTheFourthTheAmountsLastComputed) {
    ClsData::PlayBattleInfo.G_MaxFloor = 100;
    const BigInteger money = Money();
    const BigInteger diamonds = RedDia();
    Claim(1);
    EXPECT_EQ(Money(), money + 26401200);
    // The label drops the last three digits of 26,401,200; the purse gets the full amount.
    EXPECT_EQ(Text(Row(1, "LblValue")), "Coin 26,401A Gain");
    Claim(2);
    EXPECT_EQ(RedDia(), diamonds + 901);

    ClsData::PlayBattleInfo.G_MaxFloor = 500;
    Claim(4);
    // The first slot paid 26,401,200 once and the fourth pays the same again, although the best
    // floor is 500 by now. A claim of one of the first three slots would have computed the amounts
    // anew.
    EXPECT_EQ(Money(), money + 2 * BigInteger(26401200)) << "the floor-100 amounts, computed last";
}

TEST_F(RewardSlots, AFailingClaimIsLoggedAndPaysNothing) {
    // An empty item list makes the claim fail on its way to the amount. Neither payment nor wait
    // may have been set by then, or the player would lose the slot for nothing.
    ClsItemCreate::instance->LstItemData.clear();
    const BigInteger money = Money();
    Claim(1);
    EXPECT_EQ(Money(), money);
    EXPECT_EQ(Slots().G_AD01WaitTimeRest, 0);
    EXPECT_NE(LogText().find("ClsAd::CheckCond1 Error="), std::string::npos);
}

TEST_F(RewardSlots, EverySlotFitsInTheListWithoutScrolling) {
    const auto& list = *Find("LstAdData").GetBehaviour<ui::RowList>();
    EXPECT_LE(list.ContentHeight(), list.height);
    const BigInteger diamonds = RedDia();
    for (int slot = 1; slot <= 4; ++slot) Claim(slot);
    // The second and the fourth slot pay 100 each; the other two pay in coins and in fragments.
    EXPECT_EQ(RedDia(), diamonds + 200) << "every button was reached where it stands";
}

}  // namespace
