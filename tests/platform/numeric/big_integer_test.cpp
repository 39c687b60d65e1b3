/*
 * Checks BigInteger against expected results written out in tables, from construction and
 * arithmetic to the form made of a sign and 32-bit words. Many rows compare through ToString, and
 * SCOPED_TRACE tells which row failed. Large operands are built with Pow or Parse, so a fault in
 * multiplication or parsing shows up in several tests at once. The edges chosen are mainly those
 * where a value outgrows an int, 64 bits or the precision of a floating type.
 */
#include "platform/numeric/big_integer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Multiplies step by step, so it needs nothing from the class but *= with an int; exponent 0 gives
// 1.
BigInteger Pow(int base, unsigned exponent) {
    BigInteger result(1);
    for (unsigned i = 0; i < exponent; ++i) result *= base;
    return result;
}

// About 330 bits, so it fills eleven 32-bit words and fits no built-in integer.
const std::string kHundredDigits =
    "1234567890123456789012345678901234567890123456789012345678901234567890123456789012345678901234567890";

TEST(BigInteger, ConstructsFromIntegersAndTruncatesFloats) {
    struct Row {
        const char* name;
        BigInteger value;
        std::string text;
    };
    // 1e20 is exact as a double, but floats near 10^19 are 2^40 apart, so 1.0e19f already holds
    // 9999999980506447872 and the conversion must keep each of those digits.
    const Row rows[] = {
        {"int zero", BigInteger(0), "0"},
        {"negative int", BigInteger(-5), "-5"},
        {"int64 max", BigInteger(std::numeric_limits<std::int64_t>::max()), "9223372036854775807"},
        {"int64 min", BigInteger(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808"},
        {"uint64 max", BigInteger(std::numeric_limits<std::uint64_t>::max()), "18446744073709551615"},
        {"double toward zero", BigInteger(2.9), "2"},
        {"negative double toward zero", BigInteger(-2.9), "-2"},
        {"small negative double", BigInteger(-0.5), "0"},
        {"double beyond int64", BigInteger(1e20), "100000000000000000000"},
        {"float", BigInteger(75.99f), "75"},
        {"float beyond int64", BigInteger(1.0e19f), "9999999980506447872"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.value.ToString(), row.text);
    }
    EXPECT_THROW(BigInteger(std::nan("")), std::overflow_error);
    EXPECT_THROW(BigInteger(-std::numeric_limits<float>::infinity()), std::overflow_error);
}

TEST(BigInteger, ArithmeticCarriesPastMachineWords) {
    const BigInteger max64(std::numeric_limits<std::int64_t>::max());
    BigInteger counter(41);
    const BigInteger before = counter++;
    // (10 + 5) * 3 - 50 is -5, so the chain ends on the other side of zero.
    BigInteger compound(10);
    compound += BigInteger(5);
    compound *= 3;
    compound -= 50;
    struct Row {
        const char* name;
        BigInteger value;
        std::string text;
    };
    const Row rows[] = {
        {"sum past int64", max64 + 1, "9223372036854775808"},
        {"int on the left", 1 - max64, "-9223372036854775806"},
        {"product", max64 * max64, "85070591730234615847396907784232501249"},
        {"product with int", BigInteger::Parse(kHundredDigits) * -10, "-" + kHundredDigits + "0"},
        {"difference", BigInteger(3) - BigInteger(10), "-7"},
        {"unary minus of a temporary", -BigInteger::Parse(kHundredDigits), "-" + kHundredDigits},
        {"unary minus of a named value", -max64, "-9223372036854775807"},
        {"post-increment keeps old value", before, "41"},
        {"post-increment", counter, "42"},
        {"pre-increment", ++BigInteger(-1), "0"},
        {"compound", compound, "-5"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.value.ToString(), row.text);
    }
}

TEST(BigInteger, ComparesWithBigAndPlainIntegers) {
    const BigInteger big = Pow(10, 30);
    const BigInteger minus = -big;
    EXPECT_TRUE(big > std::numeric_limits<std::int64_t>::max());
    EXPECT_TRUE(minus < std::numeric_limits<std::int64_t>::min());
    EXPECT_TRUE(std::numeric_limits<std::uint64_t>::max() < big);
    EXPECT_TRUE(BigInteger(0) == 0);
    EXPECT_TRUE(5 == BigInteger(5));
    // Built-in rules would turn -1 into a large unsigned number and make this false; the
    // comparison has to go by value.
    EXPECT_TRUE(BigInteger(-1) < 0u);
    EXPECT_TRUE(BigInteger(100000) >= 100000);
    EXPECT_EQ(big <=> big + 1, std::strong_ordering::less);
    EXPECT_EQ(big <=> Pow(10, 30), std::strong_ordering::equal);
    EXPECT_EQ(minus <=> -7, std::strong_ordering::less);
    EXPECT_NE(big, minus);
}

TEST(BigInteger, ParseAcceptsOnlyOptionalMinusAndDigits) {
    struct Good {
        const char* text;
        const char* value;
    };
    // Leading zeros vanish, and -0 becomes plain 0 with no sign kept.
    const Good goods[] = {{"0", "0"},
                          {"-0", "0"},
                          {"007", "7"},
                          {"-42", "-42"},
                          {"123456789012345678", "123456789012345678"},
                          {"-1234567890123456789", "-1234567890123456789"}};
    for (const Good& good : goods) {
        SCOPED_TRACE(good.text);
        EXPECT_EQ(BigInteger::Parse(good.text).ToString(), good.value);
    }
    EXPECT_EQ(BigInteger::Parse(kHundredDigits).ToString(), kHundredDigits);

    for (const char* bad : {"", "-", "+5", " 5", "5 ", "1e3", "12a", "--1", "0x10", "1,000", "1.0"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(BigInteger::TryParse(bad).has_value());
        // Caught by hand, not with EXPECT_THROW, because the message is checked too; reaching
        // ADD_FAILURE means that Parse returned.
        try {
            BigInteger::Parse(bad);
            ADD_FAILURE() << "no exception";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find("is not a number"), std::string::npos) << e.what();
        }
    }
}

TEST(BigInteger, DecimalLengthMatchesTextAtEveryPowerOfTen) {
    for (unsigned k = 1; k <= 140; ++k) {
        const BigInteger power = Pow(10, k);
        // The length changes exactly here, and the minus sign counts: for k = 2 the values are 99,
        // 100, -99 and -100, with lengths 2, 3, 3 and 4.
        for (const BigInteger& value : {power - 1, power, -(power - 1), -power}) {
            SCOPED_TRACE(value.ToString());
            EXPECT_EQ(value.DecimalLength(), value.ToString().size());
        }
    }
    EXPECT_EQ(BigInteger(0).DecimalLength(), 1u);
    EXPECT_EQ(BigInteger(std::numeric_limits<std::int64_t>::min()).DecimalLength(), 20u);
}

TEST(BigInteger, DivPow10Floors) {
    struct Row {
        BigInteger value;
        std::size_t n;
        BigInteger expected;
    };
    // Rounding is toward minus infinity: -11 / 10 is -1.1 and gives -2, and -1 / 10 gives -1,
    // while -10 divides evenly and also gives -1.
    const Row rows[] = {
        {12345, 2, 123},
        {99, 2, 0},
        {100, 2, 1},
        {12345, 0, 12345},
        {-1, 1, -1},
        {-10, 1, -1},
        {-11, 1, -2},
        {Pow(10, 130) * 7 + 3, 129, 70},  // past the cached powers
        {Pow(10, 200) + 5, 200, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.value.ToString() + " / 10^" + std::to_string(row.n));
        EXPECT_EQ(row.value.DivPow10(row.n), row.expected);
        EXPECT_EQ(BigInteger(row.value).DivPow10(row.n), row.expected);  // divided in place
    }
}

TEST(BigInteger, MagnitudeDivPow10TruncatesWhenItFits64Bits) {
    const BigInteger max64u(std::numeric_limits<std::uint64_t>::max());
    struct Row {
        const char* name;
        BigInteger value;
        std::size_t n;
        std::optional<std::uint64_t> expected;
    };
    // The sign is dropped before the cut, so -1234567 with n = 3 gives 1234, where flooring would
    // give -1235. The largest fit leaves 2^64 - 1 after losing 999 as remainder; one step more is
    // 2^64, which yields no value. 10^128 is 5^128 * 2^128, and 128 bits are whole words with
    // 32-bit and 64-bit limbs alike.
    const Row rows[] = {
        {"zero", 0, 5, 0},
        {"smaller than the divisor", 99, 2, 0},
        {"negative truncates", -1234567, 3, 1234},
        {"no cut", 123, 0, 123},
        {"largest fit", max64u * 1000 + 999, 3, std::numeric_limits<std::uint64_t>::max()},
        {"one past", (max64u + 1) * 1000, 3, std::nullopt},
        {"past the cached powers", Pow(10, 150) * 42, 150, 42},
        {"many words, result too big", Pow(10, 100), 10, std::nullopt},
        {"shift by whole words", Pow(10, 128) * 77 + 1, 128, 77},
        {"too wide for the stack", Pow(10, 1500) + 1, 1490, 10000000000u},
        {"too wide, result too big", Pow(10, 1500), 1000, std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.value.MagnitudeDivPow10(row.n), row.expected);
    }
}

TEST(BigInteger, ConvertsToNearestFloatingValue) {
    const BigInteger two64 = Pow(2, 64);
    // Doubles near 2^64 are 2^12 apart: just above half a step rounds up, a tie goes to even.
    EXPECT_EQ(BigInteger(0).ToDouble(), 0.0);
    EXPECT_EQ(BigInteger(-3).ToDouble(), -3.0);
    // Half a step is 2048: 2049 above 2^64 goes up to 4096, while exactly 2048 is a tie and falls
    // back to 2^64, whose last mantissa bit is zero.
    EXPECT_EQ((two64 + 2048 + 1).ToDouble(), std::ldexp(1.0, 64) + 4096);
    EXPECT_EQ((two64 + 2048).ToDouble(), std::ldexp(1.0, 64));
    EXPECT_EQ((Pow(2, 53) + 1).ToDouble(), std::ldexp(1.0, 53));
    EXPECT_EQ((-(Pow(2, 200) * 3 + 1)).ToDouble(), -3 * std::ldexp(1.0, 200));
    // Overflow on the way out gives a signed infinity and no exception, though the constructor
    // refuses infinity on the way in.
    EXPECT_EQ(Pow(10, 400).ToDouble(), std::numeric_limits<double>::infinity());
    EXPECT_EQ((-Pow(10, 400)).ToDouble(), -std::numeric_limits<double>::infinity());
    // 2^24 + 1 is the first positive integer a float cannot hold; the tie goes to 2^24.
    EXPECT_EQ(BigInteger(16777217).ToFloat(), 16777216.0f);
    EXPECT_EQ(Pow(10, 39).ToFloat(), std::numeric_limits<float>::infinity());
    EXPECT_EQ(BigInteger::Parse("123456789012345678901234567890").ToFloat(), 1.2345679e29f);
}

TEST(BigInteger, SignBitsFormIsCanonicalAndRoundTrips) {
    using Words = std::vector<std::uint32_t>;
    struct Row {
        const char* name;
        BigInteger value;
        std::int32_t sign;
        std::optional<Words> bits;
    };
    // Magnitudes up to 2^31 - 1 live in sign itself, with no words. Past that, sign is just 1 or
    // -1 and the words carry the magnitude, least significant first, so 2^32 is {0, 1}. The int
    // minimum takes the word form although an int32 could hold it.
    const Row rows[] = {
        {"zero", 0, 0, std::nullopt},
        {"one", 1, 1, std::nullopt},
        {"minus one", -1, -1, std::nullopt},
        {"int max", 2147483647, 2147483647, std::nullopt},
        {"minus int max", -2147483647, -2147483647, std::nullopt},
        {"int max + 1", 2147483648LL, 1, Words{0x80000000u}},
        {"int min", -2147483648LL, -1, Words{0x80000000u}},
        {"2^32", Pow(2, 32), 1, Words{0, 1}},
        {"2^64", Pow(2, 64), 1, Words{0, 0, 1}},
        {"-(2^64 - 1)", -(Pow(2, 64) - 1), -1, Words{0xFFFFFFFFu, 0xFFFFFFFFu}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const BigInteger::SignBits form = row.value.ToSignBits();
        EXPECT_EQ(form.sign, row.sign);
        EXPECT_EQ(form.bits, row.bits);
        EXPECT_EQ(BigInteger::FromSignBits(form), row.value);
    }
    for (const BigInteger& value : {BigInteger::Parse(kHundredDigits), -BigInteger::Parse(kHundredDigits)}) {
        const BigInteger::SignBits form = value.ToSignBits();
        ASSERT_TRUE(form.bits.has_value());
        // A zero top word would give the same number a second form.
        EXPECT_NE(form.bits->back(), 0u);
        EXPECT_EQ(BigInteger::FromSignBits(form), value);
    }
}

TEST(BigInteger, FromSignBitsRejectsNonCanonicalForms) {
    using Words = std::vector<std::uint32_t>;
    // The rows break these rules: with words, sign is 1 or -1, the list is not empty, its top word
    // is not zero and the magnitude exceeds 2^31 - 1; without words, sign is not the int minimum.
    // Together they leave one form for each value.
    const struct {
        const char* name;
        BigInteger::SignBits form;
    } rows[] = {
        {"words with sign 0", {0, Words{0, 1}}},
        {"words with sign 2", {2, Words{0, 1}}},
        {"words with sign -5", {-5, Words{0, 1}}},
        {"empty words", {1, Words{}}},
        {"zero top word", {1, Words{5, 0}}},
        {"zero single word", {-1, Words{0}}},
        {"small value in words", {1, Words{0x7FFFFFFFu}}},
        {"int min without words", {std::numeric_limits<std::int32_t>::min(), std::nullopt}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_THROW(BigInteger::FromSignBits(row.form), std::invalid_argument);
    }
}

}  // namespace
