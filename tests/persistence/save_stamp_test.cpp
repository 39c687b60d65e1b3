// The stamps that measure the time the game was closed.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "persistence/save_fixture.h"
#include "persistence/save_stamp.h"
#include "platform/app/local_clock.h"
#include "state/cls_data.h"

namespace {

using SaveStamp = SaveFilesTest;

TEST_F(SaveStamp, WritesStampTheLocalTime) {
    // 3661 seconds are one hour, one minute and one second, so noon becomes 13:01:01.
    app::LocalClock::SetStart(kNow + 3661);
    Files().WriteFileAD();
    Files().WriteFileWaitNemo();
    EXPECT_EQ(ClsData::PlayAdInfo.SaveTime, "20260301130101");
    EXPECT_EQ(ClsData::PlayWaitNemoInfo.saveTime, "20260301130101");
    EXPECT_EQ(save_codec::Decode<ClsData::PlayAdStru>(ReadBytes(save_files::kAd)).SaveTime, "20260301130101");
}

// A clock the stamp cannot show still saves, with the nearest stamp it can show.
TEST_F(SaveStamp, AClockOutsideTheStampsYearsWritesTheNearestStamp) {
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
        // Read back from the file, to show that the save itself went through and not just the
        // stamp in memory.
        EXPECT_EQ(save_codec::Decode<ClsData::PlayAdStru>(ReadBytes(save_files::kAd)).SaveTime, row.stamp);
        EXPECT_EQ(save_codec::Decode<ClsData::PlayWaitNemoStru>(ReadBytes(save_files::kWaitNemo)).saveTime,
                  row.stamp);
    }
    EXPECT_EQ(LogLines(), std::vector<std::string>{});
}

TEST_F(SaveStamp, SecondsSinceCountBackwardsWhenTheClockWasSetBack) {
    // A negative count means that the clock now stands before the stamp: -100 is a clock 100
    // seconds behind the moment of saving.
    for (const std::int64_t closed : {0, 1, 3661, 172800, -100}) {
        SCOPED_TRACE(closed);
        app::LocalClock::SetStart(kNow + closed);
        EXPECT_EQ(save_stamp::SecondsSince("20260301120000"), closed);
    }
    // The clock still stands where the last pass of the loop put it, at kNow - 100.
    EXPECT_EQ(save_stamp::SecondsSince("20260301120000 and more"), -100) << "only the first 14 count";
    // Thirteen digits, one short of a full stamp, are refused rather than read as some other time.
    EXPECT_THROW(save_stamp::SecondsSince("2026030112000"), std::invalid_argument);
}

}  // namespace
