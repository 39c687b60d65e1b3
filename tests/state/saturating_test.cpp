/*
 * Checks SaturatingAdd against a table of sums inside int's range and sums past either end.
 */
#include "state/saturating.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

TEST(Saturating, SumsStopAtTheEndsOfInt) {
    // INT_MIN + 9 plus -10 would land one below INT_MIN, so INT_MIN is expected.
    const struct {
        int a, b, sum;
    } rows[] = {
        {1, 2, 3},      {INT_MAX - 1, 1, INT_MAX},   {INT_MAX, 1, INT_MAX},  {INT_MAX, INT_MAX, INT_MAX},
        {-5, -10, -15}, {INT_MIN + 9, -10, INT_MIN}, {INT_MIN, -1, INT_MIN}, {INT_MAX, INT_MIN, -1},
    };
    for (const auto& row : rows) EXPECT_EQ(SaturatingAdd(row.a, row.b), row.sum) << row.a << " + " << row.b;
}

}  // namespace
