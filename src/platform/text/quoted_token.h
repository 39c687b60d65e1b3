// A token from the user (an argument, a script word) made safe to print inside an error message.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace text {

inline constexpr std::size_t kMaxQuotedCharacters = 200;

// The token in double quotes: cut after kMaxQuotedCharacters characters (marked by "..." after the
// closing quote), with control characters, quotes, backslashes and bytes that are not UTF-8 written
// as escapes, so that no token can move the cursor, ring, or hide the rest of the message.
std::string QuotedToken(std::string_view token);

// Text from outside (a file, a name, an answer) fit for one line of a log or the terminal: control
// characters and bytes that are not UTF-8 written as escapes (\n, \x1B ...), nothing cut.
std::string EscapedControls(std::string_view text);

}  // namespace text
