/*
 * Runs number values through patterns where 0 forces a digit, # leaves it optional and a comma
 * groups thousands. Integers and BigInteger are written from their exact digits, while float and
 * double are first reduced to a fixed count of significant digits and then rounded to the pattern.
 * FormatNumber takes the pattern with the value; NumberFormat parses it once for repeated use.
 */
#include "platform/text/number_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

namespace {

template <class T>
struct Row {
    const char* pattern;
    T value;
    const char* expected;
};

// The array is taken by reference so that its length N is deduced and the loop covers the whole
// table; T decides which number type reaches FormatNumber.
template <class T, std::size_t N>
void ExpectRows(const Row<T> (&rows)[N]) {
    for (const Row<T>& row : rows) {
        SCOPED_TRACE(std::string(row.pattern) + " of " + ::testing::PrintToString(row.value));
        EXPECT_EQ(text::FormatNumber(row.value, row.pattern), row.expected);
    }
}

TEST(NumberFormat, IntegersPadAndGroup) {
    // The smallest int64 has no positive counterpart in its type, so negating it before writing
    // digits would overflow. Padding counts digits without the sign: -5 with 00 gives -05.
    const Row<std::int64_t> rows[] = {
        {"#,##0", 0, "0"},
        {"#,##0", 999, "999"},
        {"#,##0", 1000, "1,000"},
        {"#,##0", 1234567, "1,234,567"},
        {"#,##0", -1234567, "-1,234,567"},
        {"#,##0", std::numeric_limits<std::int64_t>::min(), "-9,223,372,036,854,775,808"},
        {"00", 5, "05"},
        {"00", 0, "00"},
        {"00", 123, "123"},
        {"00", -5, "-05"},
        {"0", 42, "42"},
        {"0.0", 7, "7.0"},
        {"0.00", -3, "-3.00"},
        {"###00.0", -90, "-90.0"},
        {"##0.0", 0, "0.0"},
    };
    ExpectRows(rows);
    EXPECT_EQ(text::FormatNumber(39, "00"), "39");
    EXPECT_EQ(text::FormatNumber(std::numeric_limits<std::uint64_t>::max(), "#,##0"),
              "18,446,744,073,709,551,615");
}

TEST(NumberFormat, BigIntegersFormatFromAllTheirDigits) {
    // The long values exceed 64 bits, so a detour through a machine integer or a double would lose
    // digits.
    const Row<BigInteger> rows[] = {
        {"#,##0", BigInteger::Parse("1000000000000000000000000000000"),
         "1,000,000,000,000,000,000,000,000,000,000"},
        {"#,##0", BigInteger::Parse("-123456789012345678901"), "-123,456,789,012,345,678,901"},
        {"00", BigInteger(7), "07"},
        {"0.0", BigInteger::Parse("99999999999999999999"), "99999999999999999999.0"},
    };
    ExpectRows(rows);
}

// A double is written to 15 significant digits (a float to 7) and those digits are rounded half
// away from zero, so the rows below differ from rounding the exact binary value.
TEST(NumberFormat, DoublesRoundTheirFifteenDigitsHalfAwayFromZero) {
    // Rounding may carry: 999.5 becomes 1000 before grouping, giving 1,000, and 9.5 gains a digit
    // to become 10. 12345678901234567 keeps 15 digits, 123456789012346, and zeros fill the two
    // places left.
    const Row<double> rows[] = {
        {"###00.0", 5.3, "05.3"},
        {"###00.0", 104.04, "104.0"},
        {"###00.0", -90.0, "-90.0"},
        {"###00.0", 359.96, "360.0"},
        {"###00.0", 0.04, "00.0"},
        {"###00.0", 0.05, "00.1"},
        {"0", 2.5, "3"},
        {"0", -2.5, "-3"},
        {"0", 0.5, "1"},
        {"0", 0.4, "0"},
        {"0", 9.5, "10"},
        {"0", 1e20, "100000000000000000000"},
        {"0", 2.4999999999999996, "3"},  // 2.50000000000000 at 15 digits
        {"0.00", 1.005, "1.01"},         // exactly 1.00499999999999989...
        {"0.00", 2.675, "2.68"},
        {"0.00", 0.125, "0.13"},
        {"0.00", 1e-7, "0.00"},
        {"##0.0", 123.45, "123.5"},
        {"##0.0", 0.0, "0.0"},
        {"#,##0", 1234567.89, "1,234,568"},
        {"#,##0", 999.5, "1,000"},
        {"0.0", 12345678901234567.0, "12345678901234600.0"},
    };
    ExpectRows(rows);
}

TEST(NumberFormat, FloatsRoundTheirSevenDigits) {
    // 16777217 is not representable as a float and becomes 16777216; its seven digits are 1677722,
    // and one zero restores the magnitude to 16777220.
    const Row<float> rows[] = {
        {"0.0", 0.45f, "0.5"},  // 0.449999988 as a float, 0.4500000 at 7 digits
        {"0.00", 0.02f, "0.02"}, {"##0.0", 6.8f, "6.8"},        {"0", 59.6f, "60"},
        {"0", 59.4f, "59"},      {"###00.0", 104.04f, "104.0"}, {"0", 16777217.0f, "16777220"},
    };
    ExpectRows(rows);
}

// Negative values that round to zero keep their sign, as .NET Core writes them.
TEST(NumberFormat, NegativeValuesRoundingToZeroKeepTheSign) {
    EXPECT_EQ(text::FormatNumber(-0.4, "0"), "-0");
    EXPECT_EQ(text::FormatNumber(-0.04f, "0.0"), "-0.0");
    EXPECT_EQ(text::FormatNumber(-0.0, "00"), "-00");
    EXPECT_EQ(text::FormatNumber(BigInteger(0), "0"), "0");
}

TEST(NumberFormat, NonFiniteValuesHaveNames) {
    EXPECT_EQ(text::FormatNumber(std::nan(""), "0.0"), "NaN");
    EXPECT_EQ(text::FormatNumber(-std::numeric_limits<float>::infinity(), "0"), "-\u221E");
}

TEST(NumberFormat, RejectsPatternsOutsideTheSubset) {
    for (const char* pattern : {"", "0%", "0,", "#,##0,", "0.0E0", "abc", "'x'0"}) {
        SCOPED_TRACE(pattern);
        EXPECT_THROW(text::NumberFormat{pattern}, std::invalid_argument);
    }
}

TEST(NumberFormat, ParsedPatternIsReusable) {
    const text::NumberFormat grouped("#,##0");
    EXPECT_EQ(grouped.Format(1234), "1,234");
    EXPECT_EQ(grouped.Format(BigInteger(-999999)), "-999,999");
    // FormatDigits takes a sign flag and a digit string. Leading zeros are dropped before
    // grouping, and an all-zero string loses its sign, unlike the double -0.4, which prints -0.
    EXPECT_EQ(grouped.FormatDigits(false, "0001234567"), "1,234,567");
    EXPECT_EQ(grouped.FormatDigits(true, "000"), "0");
}

}  // namespace
