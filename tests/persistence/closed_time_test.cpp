// The time the game was closed: free units that fell due, slot waits run down, offline money.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "persistence/save_fixture.h"
#include "platform/app/local_clock.h"
#include "progression/cls_rein_force_cteate.h"
#include "state/cls_data.h"

namespace {

using ClosedTime = SaveFilesTest;

// An hour, a minute and a second past kNow comes out as 13:01:01, so kNow itself is 12:00:00 on
// 2026-03-01. Both writers put the stamp into the live record as well as into the file, whatever
// the record held before.
TEST_F(ClosedTime, WritesStampTheLocalTime) {
    app::LocalClock::SetStart(kNow + 3661);
    Files().WriteFileAD();
    Files().WriteFileWaitNemo();
    EXPECT_EQ(ClsData::PlayAdInfo.SaveTime, "20260301130101");
    EXPECT_EQ(ClsData::PlayWaitNemoInfo.saveTime, "20260301130101");
    // Decoding the file's own bytes shows that the stamp reached the disk, which the live record
    // alone cannot prove.
    EXPECT_EQ(save_codec::Decode<ClsData::PlayAdStru>(ReadBytes(save_files::kAd)).SaveTime, "20260301130101");
}

// A clock the stamp cannot show still saves, with the nearest stamp it can show.
TEST_F(ClosedTime, AClockOutsideTheStampsYearsWritesTheNearestStamp) {
    // 253402300799 is 9999-12-31 23:59:59; one second more needs a five-digit year, which fourteen
    // characters cannot hold. -62135596801 is one second before 0001-01-01 00:00:00, so it is
    // raised to that moment.
    const struct {
        const char* name;
        std::int64_t now;
        const char* stamp;
    } rows[] = {
        {"last second of 9999", 253'402'300'799, "99991231235959"},
        {"a second later", 253'402'300'800, "99991231235959"},
        {"far future", INT64_MAX / 2, "99991231235959"},
        {"before the year 1", -62'135'596'801, "00010101000000"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        app::LocalClock::SetStart(row.now);
        Files().WriteFileAD();
        Files().WriteFileWaitNemo();
        EXPECT_EQ(save_codec::Decode<ClsData::PlayAdStru>(ReadBytes(save_files::kAd)).SaveTime, row.stamp);
        EXPECT_EQ(save_codec::Decode<ClsData::PlayWaitNemoStru>(ReadBytes(save_files::kWaitNemo)).saveTime,
                  row.stamp);
    }
    // Moving the clock to the nearest stamp is silent: it is not logged as an error.
    EXPECT_EQ(LogLines(), std::vector<std::string>{});
}

// The read adds closed seconds divided by the wait, rounded down, and stops at the capacity of 20.
// From 5 waiting and a wait of 7 s, 98 s give 14 units and 19 waiting; 105 s give 15 and fill the
// pool; 200 s would give 28 but still end at 20.
TEST_F(ClosedTime, FreeUnitsFallDueForWholeWaitsOnly) {
    const struct {
        const char* name;
        std::int64_t closed;  // seconds
        float wait;
        int waiting;
        // Seconds left over from the division are not taken off the running wait: 6 s closed leave
        // 3.5 at 3.5. It changes when the pool fills, and then goes back to the full wait.
        float rest;
    } rows[] = {
        {"6 s, no whole wait", 6, 7.0f, 5, 3.5f},
        {"7 s", 7, 7.0f, 6, 3.5f},
        {"70 s", 70, 7.0f, 15, 3.5f},
        {"98 s, one short of full", 98, 7.0f, 19, 3.5f},
        {"105 s fills the pool and restarts the wait", 105, 7.0f, 20, 7.0f},
        {"200 s", 200, 7.0f, 20, 7.0f},
        {"clock set back 100 s", -100, 7.0f, 5, 3.5f},
        {"a stored wait of 0 credits nothing", 70, 0.0f, 5, 3.5f},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        app::LocalClock::SetStart(kNow);
        // The empty stamp does not matter here, since the write below replaces it with the clock's
        // time.
        ClsData::PlayWaitNemoInfo = {5, 20, row.wait, 3.5f, "", 17, 1};
        Files().WriteFileWaitNemo();
        // The write has to come before this move of the clock: the time closed is the difference
        // between the stamp in the file and the clock at the read.
        app::LocalClock::SetStart(kNow + row.closed);
        Files().ReadFileWaitNemo();
        EXPECT_EQ(ClsData::PlayWaitNemoInfo.G_NemoWaitCount, row.waiting);
        EXPECT_EQ(ClsData::PlayWaitNemoInfo.G_WaitTimeRest, row.rest);
        EXPECT_EQ(ClsData::PlayWaitNemoInfo.G_WaitTime, row.wait);
    }
    EXPECT_EQ(LogLines(), std::vector<std::string>{});
}

TEST_F(ClosedTime, SlotWaitsOneTwoThreeAndSixRunDown) {
    const struct {
        const char* name;
        std::int64_t closed;
        // Listed in slot order, 0 to 6. The waits that run down stop at 0, so 30 s left become 0
        // after 540 s closed, while slots 0, 4 and 5 come back as they were saved.
        std::vector<float> rests;
    } rows[] = {
        {"clock set back 100 s: no wait grows", -100, {900, 650, 30, 5000, 300, 400, 10}},
        {"nothing", 0, {900, 650, 30, 5000, 300, 400, 10}},
        {"9 minutes", 540, {900, 110, 0, 4460, 300, 400, 0}},
        {"two days", 172800, {900, 0, 0, 0, 300, 400, 0}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        app::LocalClock::SetStart(kNow);
        ClsData::PlayAdInfo = {900, 650, 30, 5000, 300, 400, 10, ""};
        Files().WriteFileAD();
        app::LocalClock::SetStart(kNow + row.closed);
        Files().ReadFileAD();
        const auto& slots = ClsData::PlayAdInfo;
        EXPECT_EQ(
            std::vector<float>({slots.G_AD00WaitTimeRest, slots.G_AD01WaitTimeRest, slots.G_AD02WaitTimeRest,
                                slots.G_AD03WaitTimeRest, slots.G_AD04WaitTimeRest, slots.G_AD05WaitTimeRest,
                                slots.G_AD06WaitTimeRest}),
            row.rests);
    }
}

// The rate is paid per whole minute. 601 s count as 10 minutes, 10 * 50000 = 500000, yet exactly
// 600 s pay nothing because the time must be longer than ten minutes. Two days are 2880 minutes,
// cut to 600, which gives 30000000.
TEST_F(ClosedTime, OfflineMoneyPaysFromTheEleventhMinuteForAtMostTenHours) {
    const struct {
        const char* name;
        std::int64_t closed;
        int rate;
        BigInteger credit;  // 0: nothing credited, no popup
    } rows[] = {
        {"9 minutes", 540, 50000, BigInteger(0)},
        {"exactly 10 minutes", 600, 50000, BigInteger(0)},
        {"a second past 10 minutes", 601, 50000, BigInteger(500000)},
        {"11 minutes", 660, 50000, BigInteger(550000)},
        {"ten hours", 36000, 50000, BigInteger(30000000)},
        {"two days", 172800, 50000, BigInteger(30000000)},
        {"a rate of 0", 3600, 0, BigInteger(0)},
        {"clock set back 100 s", -100, 50000, BigInteger(0)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        app::LocalClock::SetStart(kNow);
        // The panel, the total and the purse outlive a row, so each is put back first; a popup
        // left open by a paying row would fail the next row that pays nothing.
        offlinePanel_->SetActive(false);
        ClsData::G_OffLineTotAmt = BigInteger(0);
        ClsData::PlayGameInfo.G_Money = BigInteger(1000);
        ClsData::PlayGameInfo2.G_OfflineAmt = BigInteger(row.rate);
        Files().WriteFileAD();
        app::LocalClock::SetStart(kNow + row.closed);
        Files().ReadFileAD();
        EXPECT_EQ(ClsData::PlayGameInfo.G_Money, row.credit + 1000);
        EXPECT_EQ(ClsData::G_OffLineTotAmt, row.credit);
        EXPECT_EQ(offlinePanel_->ActiveSelf(), row.credit > 0);
    }
}

// The slot read uses the rate and purse read at the title; the reinforcement read overrides the wait
// only after the pool read has used the stored one.
TEST_F(ClosedTime, ReadOrderFeedsTheCredits) {
    ClsData::PlayGameInfo2.G_OfflineAmt = BigInteger(1000);
    ClsData::PlayGameInfo.G_Money = BigInteger(5);
    ClsData::PlayWaitNemoInfo = {0, 20, 10.0f, 10.0f, "", 17, 1};
    auto list = ClsReinForceCteate::DefaultList();
    list[4].Level = 11;
    ClsReinForceCteate::instance->LstReinForceData = list;
    WriteEveryFile();

    // With the rate and the purse cleared in memory, the credit below can come only from what the
    // title read brings back, so that read has to run before the game start read.
    ClsData::PlayGameInfo2.G_OfflineAmt = BigInteger(0);
    ClsData::PlayGameInfo.G_Money = BigInteger(0);
    app::LocalClock::SetStart(kNow + 700);
    Files().ReadTitleFiles();
    Files().ReadGameStartFiles();
    // 700 s are 11 whole minutes at 1000 each, added to the 5 that were saved: 11005.
    EXPECT_EQ(ClsData::PlayGameInfo.G_Money, 5 + 11 * 1000);
    EXPECT_EQ(ClsData::PlayWaitNemoInfo.G_NemoWaitCount, 20) << "700 s / 10 s = 70 units, full";
    EXPECT_EQ(ClsData::PlayWaitNemoInfo.G_WaitTimeRest, 10.0f) << "the stored wait, not the reinforced one";
    EXPECT_EQ(ClsData::PlayWaitNemoInfo.G_WaitTime, 5.0f);
}

}  // namespace
