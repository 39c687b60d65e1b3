/*
 * Checks the helpers that apply percentages to big numbers and write amounts and times as short
 * texts. GetBIntI adds or takes off a fraction given as digits, GetBIntJ adds whole hundreds of
 * percent as well, and GetBIntBonus splits a plain percentage into the form those two take. The
 * display functions cut digits and mark the cut with a letter. Each test is a table of inputs and
 * exact results, many of them at the edges where rounding, signs or lengths change the outcome.
 */
#include "state/cls_com_fun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

namespace {

// For values too long for an integer literal, which have to be parsed from text.
BigInteger Big(const char* digits) {
    return BigInteger::Parse(digits);
}

TEST(ComFun, GetBIntIGrowsByTheDigitsAsAFraction) {
    // The base is multiplied by the digits, then as many digits are cut from the product as the
    // text has. 12 with "99" gives 1188, cut to 11, so 23. "045" cuts three: 1000 gives 45000, cut
    // to 45. If nothing or zero is left, the change is 1. A text that is not a number leaves the
    // base as it is.
    const struct {
        const char* name;
        BigInteger b1;
        const char* a;
        bool plus;
        BigInteger expected;
    } rows[] = {
        {"99 % of 12", 12, "99", true, 23},
        {"too small a product still adds 1", 1, "99", true, 2},
        {"5 % of 1000", 1000, "05", true, 1050},
        {"5 % off 1000", 1000, "05", false, 950},
        {"4.5 % of 1000", 1000, "045", true, 1045},
        {"4.5 % of 10 rounds down to the minimum", 10, "045", true, 11},
        {"zero base, plus", 0, "99", true, 1},
        {"zero base, minus", 0, "99", false, -1},
        {"zero percent", 5000, "00", true, 5001},
        {"big base", Big("10000000000000000000000000000000000000000"), "99", true,
         Big("19900000000000000000000000000000000000000")},
        // Cutting the text truncates toward zero: -1188 loses "88" and leaves -11.
        {"negative base", -12, "99", true, -23},
        {"cut leaving only the sign", -1, "99", true, -1},
        {"long digits", 3, "50000000000000000000", true, 4},
        {"long digits, not a number", 3, "5000000000000000000x", true, 3},
        {"not a number", 12, "abc", true, 12},
        {"empty", 12, "", true, 12},
        {"inner space", 12, "9 9", false, 12},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ClsComFun::GetBIntI(row.b1, row.a, row.plus), row.expected);
    }
}

TEST(ComFun, GetBIntJAddsWholeHundredsAndTheRest) {
    // For plus, the base times the hundreds is added to the base and its fraction: 1000 with 1 and
    // "50" gives 1000 + 1000 + 500. When the product is no longer than the cut, plus adds no
    // fraction, so 1 with 2 and "50" is 1 + 2, but minus still takes off 1.
    const struct {
        const char* name;
        BigInteger b1;
        int fn;
        const char* a;
        bool plus;
        BigInteger expected;
    } rows[] = {
        {"150 % of 1000", 1000, 1, "50", true, 2500},
        {"minus ignores the hundreds", 1000, 1, "50", false, 500},
        {"short product adds no fraction", 1, 2, "50", true, 3},
        {"short product, minus", 1, 2, "50", false, 0},
        {"hundreds beyond int range stay exact", 10, std::numeric_limits<int>::max(), "00", true,
         Big("21474836480")},
        {"not a number", 7, 3, "x", true, 7},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ClsComFun::GetBIntJ(row.b1, row.fn, row.a, row.plus), row.expected);
    }
}

TEST(ComFun, PercentBonusPicksTheFormByTheLengthOfP) {
    // The last two digits become the fraction and those before them the hundreds. 150 on 75 gives
    // 75 + 75 + 37, as 75 * 50 is 3750 and loses two digits. 123456 on 3 has 1234 hundreds and a
    // rest of 56: 3 + 3702 + 1.
    const struct {
        const char* name;
        BigInteger x;
        BigInteger P;
        BigInteger expected;
    } rows[] = {
        {"0 % still adds 1", 75, 0, 76},
        {"single digit written 00", 1000, 5, 1050},
        {"99 %", 1000, 99, 1990},
        {"100 %", 1000, 100, 2000},
        {"150 % of 75", 75, 150, 187},
        {"150 % of 1000", 1000, 150, 2500},
        {"large bonus", 3, 123456, 3 * 1235 + 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ClsComFun::GetBIntBonus(row.x, row.P, true), row.expected);
    }
    EXPECT_EQ(ClsComFun::GetBIntBonus(BigInteger(1000), BigInteger(5), false), 950);
}

TEST(ComFun, PercentBonusThrowsWhenTheHundredsOverflow) {
    // The template argument is the type the hundreds must fit. 3276799 has 32767 of them, the
    // largest 16-bit value, so the result is 1 + 32767, the rest of 99 being too short to add
    // anything.
    EXPECT_EQ(ClsComFun::GetBIntBonus<std::int16_t>(BigInteger(1), BigInteger(3276799), true), 32768);
    EXPECT_THROW(ClsComFun::GetBIntBonus<std::int16_t>(BigInteger(1), BigInteger(3276800), true),
                 std::overflow_error);
    // The same percentage fits the default type: 32768 hundreds and the base of 1.
    EXPECT_EQ(ClsComFun::GetBIntBonus(BigInteger(1), BigInteger(3276800), true), 32769);
    // 2147483648 hundreds, one more than a 32-bit int can hold.
    EXPECT_THROW(ClsComFun::GetBIntBonus(BigInteger(1), Big("214748364800"), true), std::overflow_error);
    // "-15" leaves "-" as its hundreds
    EXPECT_THROW(ClsComFun::GetBIntBonus(BigInteger(1), BigInteger(-15), true), std::invalid_argument);
}

TEST(ComFun, BigIntDisplayShowsUpToSixDigits) {
    // Groups of three digits are cut until at most six characters remain, one letter per group:
    // 1234567 loses 567 and shows 1,234A. The letters end at M, thirteen groups or 39 digits, so
    // longer numbers keep more digits in front of it. A minus sign counts towards the length,
    // which is why -999999 is cut and 999999 is not.
    const struct {
        BigInteger value;
        const char* text;
    } rows[] = {
        {0, "0"},
        {999999, "999,999"},
        {1000000, "1,000A"},
        {1234567, "1,234A"},
        {999999999, "999,999A"},
        {1000000000, "1,000B"},
        {12345678901LL, "12,345B"},
        {Big("100000000000000000000000000000000000000000"), "100,000L"},  // 42 digits
        {Big("1000000000000000000000000000000000000000000"), "1,000M"},   // 43 digits
        {Big("12345678901234567890123456789012345678901234567890"), "12,345,678,901M"},
        {Big("1234567890123456789012345678901234567890123456789012345678901234567890"),
         "1,234,567,890,123,456,789,012,345,678,901M"},
        {-999999, "-999A"},
        {-1234567, "-1,234A"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(ClsComFun::BigIntDisplay(row.value), row.text);
    }
}

TEST(ComFun, BigIntDisplay3ShowsUpToThreeDigits) {
    // The same cutting with a limit of three characters: 1234567 loses two groups and shows 1B.
    // Past M the remaining digits get their commas back, as in 12,345M.
    const struct {
        BigInteger value;
        const char* text;
    } rows[] = {
        {999, "999"},
        {1000, "1A"},
        {1234, "1A"},
        {123456, "123A"},
        {1234567, "1B"},
        {Big("999999999999999999999999999999999999999"), "999L"},  // 39 digits
        {Big("1234567890123456789012345678901234567890"), "1M"},   // 40 digits
        {Big("12345678901234567890123456789012345678901234"), "12,345M"},
        {-12, "-12"},
        {-1234, "-1A"},
        {-123, ""},  // the cut leaves only the sign
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(ClsComFun::BigIntDisplay3(row.value), row.text);
    }
}

TEST(ComFun, TimedisplayPicksTheTwoLargestUnits) {
    // Larger units are cut down, not rounded: 86399 is 23 hours and 3599 seconds, shown as 59M.
    // Rounded seconds do not carry into the minutes. Zero, negative times and NaN all give a bare
    // 0 without a unit.
    const struct {
        float time;
        const char* text;
    } rows[] = {
        {45, "45S"},
        {75, "1M 15S"},
        {1200, "20M 0S"},
        {3599, "59M 59S"},
        {3599.6f, "59M 60S"},  // seconds are rounded when written
        {3600, "1H 0M"},
        {86399, "23H 59M"},
        {86400, "1D 0H"},
        {90000, "1D 1H"},
        {10800, "3H 0M"},
        {59.6f, "60S"},
        {0.4f, "0S"},
        {0, "0"},
        {-5, "0"},
        {std::nanf(""), "0"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(ClsComFun::Timedisplay(row.time), row.text);
    }
}

}  // namespace
