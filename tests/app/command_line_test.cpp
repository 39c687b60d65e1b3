/*
 * Feeds argument lists to ParseCommandLine and compares the exact text of the error it throws.
 * ErrorOf turns both outcomes into one string, so accepted and refused command lines can share a
 * table. The first test covers values at and just past their limits, and options that lack a
 * partner or cannot be combined; the second covers how a bad argument is quoted in the message.
 * Since whole messages are compared, a new wording in the parser has to be repeated here.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Only std::invalid_argument counts as a refusal; an exception of another type leaves this
// function and fails the running test. The parsed result is dropped, so "accepted" says nothing
// about the values read.
std::string ErrorOf(const std::vector<std::string>& args) {
    try {
        ParseCommandLine(args);
    } catch (const std::invalid_argument& e) {
        return e.what();
    }
    return "accepted";
}

TEST(CommandLine, EmptyNamesAndSimulationSpansOutOfRangeAreErrors) {
    // Limits are tested from both sides: 48 and 512 pixels pass, 47 and 513 do not. "64px" has to
    // be refused rather than read as 64.
    const struct {
        std::vector<std::string> args;
        const char* error;  // "accepted" when it is no error
    } rows[] = {
        {{"--data-dir", ""}, "--data-dir needs a name, not an empty text"},
        {{"--games-service-dir", ""}, "--games-service-dir needs a name, not an empty text"},
        {{"--headless", "--script", ""}, "--script needs a name, not an empty text"},
        {{"--headless", "--simulate", "0"}, "accepted"},
        {{"--headless", "--simulate", "10000000"}, "accepted"},
        {{"--headless", "--simulate", "10000000.5"},
         "--simulate needs a number of seconds from 0 to 10000000, not \"10000000.5\""},
        {{"--headless", "--simulate", "-1"},
         "--simulate needs a number of seconds from 0 to 10000000, not \"-1\""},
        {{"--headless", "--simulate", "inf"},
         "--simulate needs a number of seconds from 0 to 10000000, not \"inf\""},
        {{"--headless", "--simulate", "nan"},
         "--simulate needs a number of seconds from 0 to 10000000, not \"nan\""},
        {{"--headless", "--simulate", "1e400"},
         "--simulate needs a number of seconds from 0 to 10000000, not \"1e400\""},
        {{"--headless", "--simulate", "60", "--auto", "--report", "r.png"}, "accepted"},
        {{"--headless", "--simulate", "60", "--report", ""}, "--report needs a name, not an empty text"},
        {{"--headless", "--script", "-", "--report", "r.png"},
         "--report FILE.png draws a simulation: it needs --simulate SECONDS"},
        {{"--data-dir", "d", "--export-save", "out.json"}, "accepted"},
        {{"--import-save", ""}, "--import-save needs a name, not an empty text"},
        {{"--export-save", "a.json", "--import-save", "b.json"},
         "--export-save and --import-save cannot be used together"},
        {{"--headless", "--script", "-", "--import-save", "b.json"},
         "--export-save and --import-save run on their own, without --headless"},
        {{"--render-icon", "48", "icon.png"}, "accepted"},
        {{"--render-icon", "512", "icon.png"}, "accepted"},
        {{"--render-icon", "47", "icon.png"},
         "--render-icon needs a size in pixels from 48 to 512, not \"47\""},
        {{"--render-icon", "513", "icon.png"},
         "--render-icon needs a size in pixels from 48 to 512, not \"513\""},
        {{"--render-icon", "64px", "icon.png"},
         "--render-icon needs a size in pixels from 48 to 512, not \"64px\""},
        {{"--render-icon", "64"}, "--render-icon needs SIZE and FILE.png"},
        {{"--render-icon", "64", ""}, "--render-icon needs a file name, not an empty text"},
        {{"--render-icon", "64", "icon.png", "--headless", "--simulate", "1"},
         "--render-icon runs on its own"},
        {{"--games-service", ""}, "accepted"},
        {{"--player-name", ""}, "--player-name needs a name, not an empty text"},
        {{"--link-code", "BCDF-GHJK", "--link-replace"}, "accepted"},
        {{"--link-replace"}, "--link-replace goes with --link-code CODE"},
    };
    for (const auto& row : rows) {
        // The last argument names the row in a failure; back() needs a row with at least one
        // argument.
        SCOPED_TRACE(row.args.back());
        EXPECT_EQ(ErrorOf(row.args), row.error);
    }
}

TEST(CommandLine, ErrorsQuoteAnArgumentCutAndEscaped) {
    // Of the 300 letters 200 are kept, and the dots after the closing quote mark the cut. The
    // terminal sequence at the end falls in the part cut off.
    EXPECT_EQ(ErrorOf({std::string(300, 'a') + "\x1b[2J"}),
              "unknown argument \"" + std::string(200, 'a') + "\"...");
    // The raw line break comes back as a backslash and an n, so the message stays on one line.
    EXPECT_EQ(ErrorOf({"--lang", "k\no"}), "--lang takes ko or en, not \"k\\no\"");
    EXPECT_EQ(ErrorOf({"--seed", "\x07"}), "--seed needs a whole number, not \"\\x07\"");
}

}  // namespace
