/*
 * Checks how a token is quoted for printing: control characters and bytes that are not valid UTF-8
 * become escapes, and the text is cut after 200 characters with dots outside the closing quote.
 */
#include "platform/text/quoted_token.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(QuotedToken, EscapesWhatCouldSteerATerminalAndCutsLongTokens) {
    // 200 Korean characters are 600 bytes in UTF-8, which separates a limit on characters from one
    // on bytes.
    const std::string korean200 = [] {
        std::string s;
        for (int i = 0; i < 200; ++i) s += "가";
        return s;
    }();
    // The explicit length 4 keeps the nul inside the string, and the split literal stops the hex
    // escape from swallowing the letter b. In the last row 199 letters and one newline fill the
    // limit.
    const struct {
        const char* name;
        std::string token;
        std::string quoted;
    } rows[] = {
        {"plain", "BtnStart", "\"BtnStart\""},
        {"empty", "", "\"\""},
        {"quote and backslash", "a\"b\\c", "\"a\\\"b\\\\c\""},
        {"line breaks and tab", "a\nb\r\tc", "\"a\\nb\\r\\tc\""},
        {"escape sequence", "\x1b[2J", "\"\\x1B[2J\""},
        {"nul and delete", std::string("a\0b\x7f", 4), "\"a\\x00b\\x7F\""},
        {"C1 control",
         "a\xc2\x9b"
         "b",
         "\"a\\xC2\\x9Bb\""},
        {"not UTF-8", "a\xff\xc3", "\"a\\xFF\\xC3\""},
        {"overlong slash", "\xc0\xaf", "\"\\xC0\\xAF\""},
        {"Korean kept", "한국어", "\"한국어\""},
        {"200 characters kept", std::string(200, 'x'), "\"" + std::string(200, 'x') + "\""},
        {"201 cut", std::string(201, 'x'), "\"" + std::string(200, 'x') + "\"..."},
        {"200 Korean characters kept", korean200, "\"" + korean200 + "\""},
        {"cut on a character, not a byte", korean200 + "가", "\"" + korean200 + "\"..."},
        {"an escape counts as one", std::string(199, 'x') + "\n\n",
         "\"" + std::string(199, 'x') + "\\n\"..."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(text::QuotedToken(row.token), row.quoted);
    }
}

}  // namespace
