/*
 * Checks the two pure functions behind the version notice, without a game or a server.
 * CompareVersions takes the app's version and the published one and returns a verdict with a kind,
 * 2 for a newer major part, 1 for a newer minor part and 0 for no notice, plus a debug line.
 * IsPublishedVersionText decides which texts count as a published version at all.
 */
#include "shell/version_compare.h"

#include <gtest/gtest.h>

namespace {

TEST(VersionCompare, KindAndDebugLineForEachPair) {
    struct Row {
        const char* app;
        const char* published;
        int kind;
        const char* debugLine;
    };
    // Parts compare as numbers, so 10 beats 1, and the major part can decide before a bad patch is
    // looked at: 1.2.x against 2.0.0 still gives 2. Outer spaces are forgiven on the app's side,
    // while a published " 1.2.3" is not the same text and logs a line. A fourth part is ignored.
    const Row rows[] = {
        {"1.2.3", "1.2.3", 0, ""},
        {"1.2.3", "2.0.0", 2, ""},
        {"1.2.3", "1.3.0", 1, ""},
        {"1.2.3", "1.2.9", 0, "VersionCheckRecv New Version Ignore Update"},
        {"1.2.3", "1.1.0", 0, "VersionCheckRecv No New Version"},
        {"2.0.0", "1.5.0", 0, "VersionCheckRecv No New Version"},
        {"1.2.3", "1.3", 0, ""},
        {"1.2", "2.0.0", 0, ""},
        {" 1.2.3 ", "1.2.3", 0, ""},
        {" 1.2.3 ", "1.3.0", 1, ""},
        {"1.2.3", " 1.2.3", 0, "VersionCheckRecv No New Version"},
        {"1.2.3", "1.x.0", 0, ""},
        {"1.2.3", "1.2.x", 0, ""},
        {"1.2.x", "2.0.0", 2, ""},
        {"1.0.0", "1.0.0.1", 0, "VersionCheckRecv No New Version"},
        {"1.0.0", "10.0.0", 2, ""},
        {"1.0.0", "99999999999.0.0", 0, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.app) + " / " + row.published);
        const VersionVerdict verdict = CompareVersions(row.app, row.published);
        EXPECT_EQ(verdict.kind, row.kind);
        EXPECT_EQ(verdict.debugLine, row.debugLine);
    }
}

TEST(VersionCompare, OnlyShortDottedDigitTextsCountAsPublishedVersions) {
    const std::string longest = "123456789.123456789.123456789.123456789.123456789.123456789.1234";
    // Six groups of nine digits with their dots make 60 characters and the last four make 64, the
    // longest accepted length; one more digit is refused below.
    ASSERT_EQ(longest.size(), 64u);
    for (const std::string& good : {std::string("1.3.0"), std::string("123456789.0.0"), longest})
        EXPECT_TRUE(IsPublishedVersionText(good)) << good;
    for (const std::string& bad :
         {std::string(""), std::string("1..3"), std::string(".1.3"), std::string("1.3."),
          std::string("1.3.0 "), std::string("+1.3.0"), std::string("-1.3.0"), std::string("1234567890.0.0"),
          std::string("1.3.0a"), std::string("١.٣.٠"), longest + "1"})
        EXPECT_FALSE(IsPublishedVersionText(bad)) << bad;
}

}  // namespace
