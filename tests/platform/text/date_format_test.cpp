/*
 * Checks the DateTime value type against second counts, calendar strings and its parsers. The
 * arithmetic cases render values through one fixed pattern and compare text, so they depend on
 * FormatDate too. Round trips and one-past-the-end inputs pin the supported range, years 1 to
 * 9999.
 */
#include "platform/text/date_format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <stdexcept>
#include <string>

namespace text {
// GoogleTest finds this overload by argument-dependent lookup, so it has to sit in DateTime's own
// namespace; without it a failed comparison could print raw bytes.
void PrintTo(const DateTime& value, std::ostream* out) {
    *out << FormatDate(value, "yyyy-MM-dd HH:mm:ss");
}
}  // namespace text

namespace {

using text::DateTime;

std::string Show(const DateTime& value) {
    return text::FormatDate(value, "yyyy-MM-dd HH:mm:ss");
}

TEST(DateTime, SecondsMapToTheCivilCalendar) {
    // Seconds count from 1970 and may be negative: -1 is the last second of 1969. 951782400 and
    // 951868799 are 86399 apart, the first and last second of one leap day.
    const struct {
        std::int64_t seconds;
        const char* date;
    } rows[] = {
        {0, "1970-01-01 00:00:00"},
        {-1, "1969-12-31 23:59:59"},
        {951782400, "2000-02-29 00:00:00"},
        {951868799, "2000-02-29 23:59:59"},
        {1797973503, "2026-12-22 21:05:03"},
        {-62135596800, "0001-01-01 00:00:00"},
        {253402300799, "9999-12-31 23:59:59"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.date);
        const DateTime value = DateTime::FromSeconds(row.seconds);
        EXPECT_EQ(Show(value), row.date);
        EXPECT_EQ(value.ToSeconds(), row.seconds);
    }
    EXPECT_THROW(DateTime::FromSeconds(-62135596801), std::out_of_range);
    EXPECT_THROW(DateTime::FromSeconds(253402300800), std::out_of_range);
}

TEST(DateTime, AddSecondsCrossesDaysMonthsAndLeapYears) {
    const struct {
        DateTime from;
        std::int64_t seconds;
        const char* to;
    } rows[] = {
        {{2024, 2, 28, 23, 59, 59}, 1, "2024-02-29 00:00:00"},
        {{2023, 2, 28, 23, 59, 59}, 1, "2023-03-01 00:00:00"},
        {{2023, 12, 31, 23, 59, 59}, 1, "2024-01-01 00:00:00"},
        {{2024, 3, 1, 0, 0, 0}, -1, "2024-02-29 23:59:59"},
        {{2026, 12, 22, 21, 5, 3}, 90000, "2026-12-23 22:05:03"},
    };
    // 90000 seconds is 25 hours, which moves 21:05:03 on December 22 to 22:05:03 on the 23rd.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.to);
        const DateTime to = row.from.AddSeconds(row.seconds);
        EXPECT_EQ(Show(to), row.to);
        EXPECT_EQ(text::SecondsBetween(row.from, to), row.seconds);
        EXPECT_EQ(text::SecondsBetween(to, row.from), -row.seconds);
    }
    // The extra parentheses keep the commas inside the braces from splitting the macro's argument.
    EXPECT_THROW((DateTime{9999, 12, 31, 23, 59, 59}.AddSeconds(1)), std::out_of_range);
}

TEST(DateTime, CompactFormRoundTrips) {
    const DateTime value{2026, 1, 5, 9, 7, 3};
    EXPECT_EQ(text::FormatCompact(value), "20260105090703");
    EXPECT_EQ(DateTime::ParseCompact("20260105090703"), value);
    EXPECT_EQ(text::FormatCompact(DateTime{1, 2, 3, 4, 5, 6}), "00010203040506");
    EXPECT_EQ(DateTime::ParseCompact("20240229235959"), (DateTime{2024, 2, 29, 23, 59, 59}));
}

TEST(DateTime, CompactParseIsStrict) {
    // The strings with a leading blank or plus sign have the right 14 characters, so length alone
    // cannot reject them; the later ones are 14 digits but name impossible fields, such as
    // February 29 of 2025 or hour 24.
    for (const char* bad :
         {"", "2026010509070", "202601050907031", "2026-1050907031", " 2026010509070", "+2026010509070",
          "20260230120000", "20250229000000", "20261301000000", "20260100000000", "20260101240000",
          "20260101006000", "20260101000060", "00000101000000"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(DateTime::ParseCompact(bad).has_value());
    }
}

TEST(DateTime, GeneralFormIsUsEnglish) {
    // Hours wrap to a 12-hour clock where 0 and 12 both show as 12, while month, day and hour lose
    // leading zeros.
    const struct {
        DateTime value;
        const char* text;
    } rows[] = {
        {{2026, 12, 22, 21, 5, 3}, "12/22/2026 9:05:03 PM"},
        {{2026, 1, 1, 0, 0, 0}, "1/1/2026 12:00:00 AM"},
        {{2026, 7, 4, 12, 30, 0}, "7/4/2026 12:30:00 PM"},
        {{2026, 7, 4, 11, 59, 59}, "7/4/2026 11:59:59 AM"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(text::FormatGeneral(row.value), row.text);
    }
}

TEST(DateTime, IsoParseTakesOnlyTheCommandLineForm) {
    EXPECT_EQ(DateTime::ParseIso("2026-12-22 21:05:03"), (DateTime{2026, 12, 22, 21, 5, 3}));
    for (const char* bad : {"2026-12-22T21:05:03", "2026-12-22 21:05", "2026-02-30 00:00:00",
                            "2026-12-22  1:05:03", "2026/12/22 21:05:03", "2026-12-22 21:05:03 "}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(DateTime::ParseIso(bad).has_value());
    }
}

TEST(DateTime, FormatRejectsUnsupportedFields) {
    for (const char* pattern : {"MMM", "dddd", "yyy", "f", "HHH"}) {
        SCOPED_TRACE(pattern);
        EXPECT_THROW(text::FormatDate(DateTime{}, pattern), std::invalid_argument);
    }
}

}  // namespace
