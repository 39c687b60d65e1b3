// native-only: holds the portable forms to the standard library's own, which the web build lacks.
#include "platform/compat/float_chars.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace {

// The text ends at result.ptr; no terminating zero is written, so the string is built from the two
// pointers.
template <class F>
std::string Portable(F value) {
    char buffer[64];
    const auto result = compat::portable::ToChars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

template <class F>
std::string Standard(F value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// Copies the bits unchanged, since reading them through a cast pointer would be undefined. Both
// types must have the same size.
template <class F, class Bits>
F FromBits(Bits bits) {
    F value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

TEST(FloatChars, ShortestTextMatchesTheStandardLibrary) {
    // The two zeros are equal as numbers but not as text, so comparing strings also checks the
    // sign. 5e-324 is the smallest positive double and max() the largest finite one.
    const double table[] = {0.0,
                            -0.0,
                            1.0,
                            -1.5,
                            0.1,
                            1e20,
                            1e21,
                            1e-5,
                            123456789012345680.0,
                            5e-324,
                            std::numeric_limits<double>::max(),
                            1.0 / 3.0,
                            100.0,
                            1234.5678,
                            9.5e-7};
    for (double v : table) EXPECT_EQ(Portable(v), Standard(v)) << v;
    // The float limits are here too: the largest finite and the smallest normal value, and
    // 16777216, which is 2^24, where floats stop holding every integer.
    for (float v : {0.1f, 1e10f, 3.4028235e38f, 1.17549435e-38f, 16777216.0f, 0.3f})
        EXPECT_EQ(Portable(v), Standard(v)) << v;

    // A fixed seed gives the same sequence on each run, so a failure at "bits 17" can be found
    // again.
    std::mt19937_64 bits(20270101);
    for (int i = 0; i < 3000; ++i) {
        // Random bits spread over the whole exponent range, which random numbers from an interval
        // would not. Infinities and NaNs are skipped.
        const double d = FromBits<double>(bits());
        if (std::isfinite(d)) {
            ASSERT_EQ(Portable(d), Standard(d)) << "bits " << i;
        }
        // Drawn whether or not the double was finite, so each round uses exactly two numbers; the
        // cast keeps the lower 32 bits.
        const float f = FromBits<float>(static_cast<std::uint32_t>(bits()));
        if (std::isfinite(f)) {
            ASSERT_EQ(Portable(f), Standard(f)) << "bits " << i;
        }
    }
}

TEST(FloatChars, FixedPrecisionFormatsMatchTheStandardLibrary) {
    // Some values are exact ties: 2.5 with no decimals lies midway between 2 and 3, and 0.125 as
    // 1.25e-1 with one decimal lies midway between 1.2 and 1.3. The portable form has to round
    // them the same way.
    for (double v : {0.0, 2.5, -1234.5678, 1e-10, 6.02214076e23, 0.125})
        for (int precision : {0, 1, 3, 9}) {
            char mine[128];
            char theirs[128];
            for (auto format : {std::chars_format::scientific, std::chars_format::fixed}) {
                const auto a = compat::portable::ToChars(mine, mine + sizeof mine, v, format, precision);
                const auto b = std::to_chars(theirs, theirs + sizeof theirs, v, format, precision);
                EXPECT_EQ(std::string(mine, a.ptr), std::string(theirs, b.ptr)) << v << " " << precision;
            }
        }
    char tiny[3];
    // 1234.5 needs six characters and the buffer has three, so this must report an error instead
    // of cutting the text short.
    EXPECT_EQ(compat::portable::ToChars(tiny, tiny + sizeof tiny, 1234.5).ec, std::errc::value_too_large);
}

TEST(FloatChars, ReadingStopsAndFailsWhereTheStandardDoes) {
    // Covers what other number readers accept but from_chars does not, such as a leading blank or
    // plus sign. Others stop partway: "12abc" ends after 12, "0x1p3" after the 0, and "1e" after
    // the 1. The exponents of 400 and -400 are beyond a double.
    const char* inputs[] = {"1.5", "-2.25e3", "  1", "+1", "0x1p3", "1e400", "inf", "-nan",
                            ".5",  "5.",      "",    "-",  "e5",    "12abc", "1e",  "1e-400"};
    for (const char* text : inputs) {
        SCOPED_TRACE(text);
        const char* end = text + std::strlen(text);
        double mine = 7;
        double theirs = 7;
        const auto a = compat::portable::FromChars(text, end, mine);
        const auto b = std::from_chars(text, end, theirs);
        EXPECT_EQ(a.ec, b.ec);
        // Both readers get the same buffer, so equal pointers mean that they stopped at the same
        // character.
        EXPECT_EQ(a.ptr, b.ptr);
        // A NaN is unequal even to itself, so after "-nan" only the error code and the end are
        // compared.
        if (a.ec == std::errc() && !std::isnan(theirs)) {
            EXPECT_EQ(mine, theirs);
        }
    }
    float f = 0;
    const char text[] = "0.1";
    // The end pointer leaves out the terminating zero of the literal.
    EXPECT_EQ(compat::portable::FromChars(text, text + 3, f).ec, std::errc());
    EXPECT_EQ(f, 0.1f);
}

}  // namespace
