/*
 * Turns the argument list into LaunchOptions in two stages. The loop handles one option per round,
 * and helpers move its index past any value the option takes. Rules about combinations are checked
 * only after the loop, so the order of options on the command line does not matter. A failure at
 * either stage throws std::invalid_argument, so a caller never gets half-read options. An option
 * given twice keeps its last value.
 */
#include "app/command_line.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

#include "app/art/app_icon.h"
#include "platform/compat/float_chars.h"
#include "platform/text/date_format.h"
#include "platform/text/quoted_token.h"

namespace {

// About 115 days. It also limits --quit-after, and both error messages spell the number out, so
// they have to change with it.
constexpr double kLongestSimulation = 10'000'000;  // seconds

using text::QuotedToken;

// Moves the caller's index onto the value, so the loop's own step then goes past it: with "--seed"
// at 0 and "7" at 1, i becomes 1 and the next round starts at 2. The next argument is taken
// whatever it looks like, even if it starts with dashes. The reference points into args.
const std::string& ValueAfter(const std::vector<std::string>& args, std::size_t& i) {
    if (i + 1 >= args.size()) throw std::invalid_argument(args[i] + " needs a value");
    return args[++i];
}

// An empty name would quietly fall back to a default, such as the player's own data folder.
const std::string& NameAfter(const std::vector<std::string>& args, std::size_t& i) {
    // Bound before ValueAfter moves i; afterwards args[i] would be the value, and the message
    // would name the wrong text.
    const std::string& option = args[i];
    const std::string& value = ValueAfter(args, i);
    if (value.empty()) throw std::invalid_argument(option + " needs a name, not an empty text");
    return value;
}

}  // namespace

// Written by hand, apart from the chain of tests in ParseCommandLine, so a new option has to be
// added in both places.
std::string UsageText() {
    return "usage: zibbet [--data-dir DIR] [--games-service-dir DIR] [--seed N] [--now \"YYYY-MM-DD "
           "HH:MM:SS\"]\n"
           "              [--lang ko|en] [--db-endpoint URL] [--games-service URL] [--player-name NAME]\n"
           "              [--link-code XXXX-XXXX [--link-replace]]\n"
           "              [--auto] [--speed2] [--frame-log FILE] [--quit-after SECONDS]\n"
           "       zibbet --headless [options above] --script FILE|- [--effects]\n"
           "       zibbet --headless [options above] --simulate SECONDS [--auto] [--speed2]\n"
           "              [--report FILE.png]\n"
           "       zibbet [--data-dir DIR] --export-save FILE.json | --import-save FILE.json\n"
           "       zibbet --render-icon SIZE FILE.png\n";
}

// Expects the arguments without the program's name: reading starts at index 0, where a program
// name would be refused as unknown.
LaunchOptions ParseCommandLine(const std::vector<std::string>& args) {
    LaunchOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--data-dir") {
            options.dataDir = NameAfter(args, i);
        } else if (arg == "--games-service-dir") {
            options.gamesServiceDir = NameAfter(args, i);
        } else if (arg == "--seed") {
            const std::string& value = ValueAfter(args, i);
            // from_chars stops at the first character it cannot use and still reports success, so
            // "12x" is caught only by checking that result.ptr reached the end. A number too large
            // for 64 bits is caught through ec.
            const auto result = std::from_chars(value.data(), value.data() + value.size(), options.seed);
            if (value.empty() || result.ec != std::errc() || result.ptr != value.data() + value.size())
                throw std::invalid_argument("--seed needs a whole number, not " + QuotedToken(value));
            // Tells an explicit --seed 0 from no seed at all, as both leave seed at 0.
            options.seedGiven = true;
        } else if (arg == "--now") {
            const std::string& value = ValueAfter(args, i);
            const auto parsed = text::DateTime::ParseIso(value);
            if (!parsed)
                throw std::invalid_argument("--now needs \"YYYY-MM-DD HH:MM:SS\", not " + QuotedToken(value));
            options.nowLocalSeconds = parsed->ToSeconds();
        } else if (arg == "--lang") {
            options.lang = ValueAfter(args, i);
            if (options.lang != "ko" && options.lang != "en")
                throw std::invalid_argument("--lang takes ko or en, not " + QuotedToken(options.lang));
        } else if (arg == "--db-endpoint") {
            // An empty value is accepted here and for --games-service: the optional then holds an
            // empty text, which differs from the option not being given.
            options.dbEndpoint = ValueAfter(args, i);
        } else if (arg == "--games-service") {
            options.gamesService = ValueAfter(args, i);
        } else if (arg == "--player-name") {
            options.playerName = NameAfter(args, i);
        } else if (arg == "--link-code") {
            options.linkCode = NameAfter(args, i);
        } else if (arg == "--link-replace") {
            options.linkReplace = true;
        } else if (arg == "--script") {
            options.script = NameAfter(args, i);
        } else if (arg == "--simulate") {
            const std::string& value = ValueAfter(args, i);
            double seconds = 0;
            const auto result = compat::FromChars(value.data(), value.data() + value.size(), seconds);
            // isfinite is needed besides the limits, because NaN compares false with both and
            // would slip through.
            if (value.empty() || result.ec != std::errc() || result.ptr != value.data() + value.size() ||
                !std::isfinite(seconds) || seconds < 0 || seconds > kLongestSimulation)
                throw std::invalid_argument("--simulate needs a number of seconds from 0 to 10000000, not " +
                                            QuotedToken(value));
            // Later checks ask whether the optional holds a value, not whether it is above zero,
            // so --simulate 0 still counts as a simulation.
            options.simulateSeconds = seconds;
        } else if (arg == "--export-save") {
            options.exportSave = NameAfter(args, i);
        } else if (arg == "--import-save") {
            options.importSave = NameAfter(args, i);
        } else if (arg == "--render-icon") {
            // Two values follow this option, so both are checked for before either is taken. With
            // the option at 0, the list needs at least three entries.
            if (i + 2 >= args.size()) throw std::invalid_argument("--render-icon needs SIZE and FILE.png");
            const std::string& value = args[++i];
            const auto result = std::from_chars(value.data(), value.data() + value.size(), options.iconSize);
            // Digits are read straight into iconSize, and the range test then refuses negative and
            // undersized numbers. The message spells out the limits, so it has to follow the two
            // constants.
            if (value.empty() || result.ec != std::errc() || result.ptr != value.data() + value.size() ||
                options.iconSize < art::kSmallestAppIcon || options.iconSize > art::kLargestAppIcon)
                throw std::invalid_argument("--render-icon needs a size in pixels from 48 to 512, not " +
                                            QuotedToken(value));
            options.iconPath = args[++i];
            if (options.iconPath.empty())
                throw std::invalid_argument("--render-icon needs a file name, not an empty text");
        } else if (arg == "--auto") {
            options.autoPlay = true;
        } else if (arg == "--speed2") {
            options.speed2 = true;
        } else if (arg == "--report") {
            options.reportPath = NameAfter(args, i);
        } else if (arg == "--effects") {
            options.effects = true;
        } else if (arg == "--frame-log") {
            options.frameLog = NameAfter(args, i);
        } else if (arg == "--quit-after") {
            const std::string& value = ValueAfter(args, i);
            double seconds = 0;
            const auto result = compat::FromChars(value.data(), value.data() + value.size(), seconds);
            if (value.empty() || result.ec != std::errc() || result.ptr != value.data() + value.size() ||
                !std::isfinite(seconds) || seconds < 0 || seconds > kLongestSimulation)
                throw std::invalid_argument(
                    "--quit-after needs a number of seconds from 0 to 10000000, not " + QuotedToken(value));
            options.quitAfterSeconds = seconds;
        } else if (arg == "--help" || arg == "-h") {
            // Reading goes on after --help, so a bad argument elsewhere still throws. Of the
            // checks below, only the one that asks --headless for a job makes an exception for it.
            options.help = true;
        } else {
            throw std::invalid_argument("unknown argument " + QuotedToken(arg));
        }
    }
    const bool transfer = !options.exportSave.empty() || !options.importSave.empty();
    if (!options.exportSave.empty() && !options.importSave.empty())
        throw std::invalid_argument("--export-save and --import-save cannot be used together");
    // A save transfer is refused with a script or a simulation even when --headless is left out,
    // since each of the three is tested by itself.
    if (transfer && (options.headless || !options.script.empty() || options.simulateSeconds))
        throw std::invalid_argument("--export-save and --import-save run on their own, without --headless");
    // A nonzero iconSize stands for --render-icon being given, as the size range above does not
    // let 0 through.
    if (options.iconSize != 0 && (transfer || options.headless || !options.script.empty() ||
                                  options.simulateSeconds || !options.dataDir.empty()))
        throw std::invalid_argument("--render-icon runs on its own");
    if (options.headless && !options.help && options.script.empty() && !options.simulateSeconds)
        throw std::invalid_argument("--headless needs --script FILE or --simulate SECONDS");
    // Together with the check before it, this leaves a headless run with exactly one job, unless
    // --help is given.
    if (!options.script.empty() && options.simulateSeconds)
        throw std::invalid_argument("--script and --simulate cannot be used together");
    if (options.linkReplace && options.linkCode.empty())
        throw std::invalid_argument("--link-replace goes with --link-code CODE");
    if (options.headless && (!options.frameLog.empty() || options.quitAfterSeconds))
        throw std::invalid_argument("--frame-log and --quit-after are for the window, not --headless");
    if (options.effects && options.script.empty())
        throw std::invalid_argument(
            "--effects goes with --headless --script FILE; the window always plays them");
    // In the window both flags stand alone; a headless run takes them only with a simulation, so a
    // headless script refuses them.
    if ((options.autoPlay || options.speed2) && options.headless && !options.simulateSeconds)
        throw std::invalid_argument("--auto and --speed2 go with --simulate SECONDS or the window");
    if (!options.reportPath.empty() && !options.simulateSeconds)
        throw std::invalid_argument("--report FILE.png draws a simulation: it needs --simulate SECONDS");
    return options;
}
