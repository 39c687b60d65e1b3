// A bound declared beside a member makes the read of a value outside it an error.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "persistence/save_codec.h"
#include "state/field_list.h"

namespace {

// A bound for fields::Field, inclusive at its lower end: with least = 1, a value of 1 holds and 0
// does not.
struct AtLeast {
    int least;
    constexpr bool Holds(int value) const { return value >= least; }
};

struct Probe {
    int Count = 0;
    float Rate = 0;

    static constexpr auto Fields() {
        // Only Count gets a bound; Rate goes without one, so that a single record shows both
        // cases.
        return std::tuple{fields::Field{"Count", &Probe::Count, AtLeast{1}},
                          fields::Field{"Rate", &Probe::Rate}};
    }
};

}  // namespace

// A specialization must stand in a namespace that encloses the template, so the unnamed namespace
// is closed before it and reopened after. The text comes back in the error message checked below.
template <>
inline constexpr std::string_view save_codec::kClassName<Probe> = "Test+Probe";

namespace {

TEST(FieldBounds, AValueOutsideItsBoundIsAFormatError) {
    const struct {
        int count;
        bool holds;
    } rows[] = {{1, true}, {7, true}, {0, false}, {-3, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.count);
        // Encoding stays outside the try: a throw from the writing side fails the test instead of
        // passing for the expected read error.
        const auto bytes = save_codec::Encode(Probe{row.count, -2.5f});
        if (row.holds) {
            const Probe read = save_codec::Decode<Probe>(bytes);
            EXPECT_EQ(read.Count, row.count);
            EXPECT_EQ(read.Rate, -2.5f) << "an unbounded member takes any value";
        } else {
            try {
                save_codec::Decode<Probe>(bytes);
                ADD_FAILURE() << "read a count below its bound";
            } catch (const nrbf::FormatError& error) {
                EXPECT_EQ(std::string(error.what()), "nrbf: Test+Probe.Count is out of bounds");
            }
        }
    }
}

}  // namespace
