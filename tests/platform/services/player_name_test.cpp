/*
 * A table of raw names goes through SanitizedPlayerName, and each result must match the expected
 * text byte for byte. The rows cover control characters, malformed UTF-8 and the length cap. A
 * second test only asks that OsUserName finds some name on the machine running it.
 */
#include "platform/services/player_name.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(PlayerName, ControlCharactersGoAndTheNameStopsAt64Characters) {
    const std::string korean64 = [] {
        std::string s;
        for (int i = 0; i < 64; ++i) s += "가";
        return s;
    }();
    // A hex escape takes in as many hex digits as follow it, so literals are split where the next
    // letter is b or c: "\x7f" "b" is two bytes, while "\x7fb" would be one escape. Only the
    // escape byte of a terminal sequence goes, so its printable tail "[31m" stays.
    const struct {
        const char* name;
        std::string raw;
        std::string shown;
    } rows[] = {
        {"plain", "alice", "alice"},
        {"tab, newline and escape removed", "al\tice\n\x1b[31m", "alice[31m"},
        {"delete and C1 controls removed",
         "a\x7f"
         "b\xc2\x85"
         "c",
         "abc"},
        {"line separator removed",
         "a\xe2\x80\xa8"
         "b",
         "ab"},
        {"bytes that are not UTF-8 dropped",
         "a\xff\xc3"
         "b\xed\xa0\x80"
         "c",
         "abc"},
        {"overlong encoding dropped",
         "a\xc0\xaf"
         "b",
         "ab"},
        {"64 Latin kept, the 65th cut", std::string(65, 'x'), std::string(64, 'x')},
        {"64 Korean characters are 192 bytes, all kept", korean64 + "나", korean64},
        {"controls do not count toward the cap", std::string(10, '\n') + std::string(64, 'y'),
         std::string(64, 'y')},
        {"nothing left", "\x01\x02", ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(services::SanitizedPlayerName(row.raw), row.shown);
    }
}

TEST(PlayerName, TheOsUserNameIsFound) {
    EXPECT_FALSE(services::OsUserName().empty());
}

}  // namespace
