// The same operations give the same results in every build (64-bit and wasm32 GMP limbs alike):
// each build runs them against the results the native build recorded.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/compat/bit_cast.h"
#include "platform/numeric/big_integer.h"

namespace {

// A fixed generator of our own, so every build draws the same operands.
struct SplitMix {
    std::uint64_t state;
    std::uint64_t Next() {
        std::uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
};

BigInteger Operand(SplitMix& random) {
    const std::uint64_t shape = random.Next() % 6;
    const auto word = static_cast<std::int64_t>(random.Next());
    switch (shape) {
        case 0:
            return BigInteger(static_cast<std::int32_t>(word));
        case 1:
            return BigInteger(word);
        case 2:
            return BigInteger(static_cast<std::uint64_t>(word));
        default: {
            // Up to ~300 digits, as prices and lives grow late in the game.
            BigInteger value(static_cast<std::uint64_t>(word));
            const std::uint64_t words = random.Next() % (shape * 5);
            for (std::uint64_t i = 0; i < words; ++i) {
                // One draw a statement: compilers order the operands of + differently.
                const std::uint64_t factor = random.Next() | 1;
                const std::uint64_t addend = random.Next();
                value = value * BigInteger(factor) + BigInteger(addend);
            }
            return random.Next() % 2 != 0 ? -value : value;
        }
    }
}

std::string Describe(const std::optional<std::int64_t>& v) {
    return v ? std::to_string(*v) : "none";
}

std::string Describe(const std::optional<std::uint64_t>& v) {
    return v ? std::to_string(*v) : "none";
}

std::string Describe(double v) {
    std::ostringstream out;
    out << std::hex << compat::BitCast<std::uint64_t>(v);
    return out.str();
}

std::string Describe(const BigInteger::SignBits& form) {
    std::string text = std::to_string(form.sign);
    if (form.bits)
        for (std::uint32_t word : *form.bits) text += ":" + std::to_string(word);
    return text;
}

// One line per operation: 3,000 in all.
std::vector<std::string> RunOperations() {
    SplitMix random{20270101};
    std::vector<std::string> lines;
    while (lines.size() < 3000) {
        const BigInteger a = Operand(random);
        const BigInteger b = Operand(random);
        const std::size_t n = random.Next() % 40;
        const auto small = static_cast<std::int64_t>(random.Next());
        // One draw a statement here too: the order of a call's arguments is the compiler's.
        const auto mantissa = static_cast<double>(random.Next() >> 11);
        const auto exponent = static_cast<int>(random.Next() % 200);
        const double d = std::ldexp(mantissa, exponent);
        const std::string results[] = {
            (a + b).ToString(),
            (a - small).ToString(),
            (a * b).ToString(),
            (b * small).ToString(),
            a.DivPow10(n).ToString(),
            Describe(a.MagnitudeDivPow10(n)),
            std::to_string(a.DecimalLength()) + " " + Describe(a.ToDouble()) + " " + Describe(a.TryToInt64()),
            Describe(a.ToSignBits()) + " " +
                (BigInteger::FromSignBits(a.ToSignBits()) == a ? "same" : "differs"),
            std::string(a < b    ? "<"
                        : a == b ? "="
                                 : ">") +
                (a == small ? " =small" : ""),
            BigInteger(d).ToString(),
        };
        for (const std::string& result : results) lines.push_back(result);
    }
    return lines;
}

TEST(BigIntegerDifferential, ThreeThousandOperationsGiveTheRecordedResults) {
    const std::string path = std::string(ZIBBET_TEST_DATA) + "/results/big_integer_operations.txt";
    const std::vector<std::string> lines = RunOperations();
    if (std::getenv("ZIBBET_RECORD") != nullptr) {
        std::ofstream out(path);
        for (const std::string& line : lines) out << line << '\n';
        GTEST_SKIP() << "recorded " << path;
    }
    std::ifstream in(path);
    ASSERT_TRUE(in) << "no recorded results at " << path;
    std::string line;
    std::size_t i = 0;
    for (; std::getline(in, line) && i < lines.size(); ++i) ASSERT_EQ(lines[i], line) << "operation " << i;
    EXPECT_EQ(i, lines.size());
    EXPECT_FALSE(std::getline(in, line)) << "more recorded results than operations";
}

}  // namespace
