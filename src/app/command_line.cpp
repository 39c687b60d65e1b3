#include "app/command_line.h"

#include <charconv>
#include <stdexcept>

#include "platform/text/date_format.h"

namespace {

const std::string& ValueAfter(const std::vector<std::string>& args, std::size_t& i) {
    if (i + 1 >= args.size()) throw std::invalid_argument(args[i] + " needs a value");
    return args[++i];
}

}  // namespace

std::string UsageText() {
    return "usage: zibbet [--data-dir DIR] [--games-service-dir DIR] [--seed N] [--now \"YYYY-MM-DD "
           "HH:MM:SS\"]\n"
           "              [--lang ko|en] [--db-endpoint URL]\n"
           "       zibbet --headless [options above] --script FILE|-\n"
           "       zibbet --headless [options above] --simulate SECONDS [--auto] [--speed2]\n";
}

LaunchOptions ParseCommandLine(const std::vector<std::string>& args) {
    LaunchOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--data-dir") {
            options.dataDir = ValueAfter(args, i);
        } else if (arg == "--games-service-dir") {
            options.gamesServiceDir = ValueAfter(args, i);
        } else if (arg == "--seed") {
            const std::string& value = ValueAfter(args, i);
            const auto result = std::from_chars(value.data(), value.data() + value.size(), options.seed);
            if (value.empty() || result.ec != std::errc() || result.ptr != value.data() + value.size())
                throw std::invalid_argument("--seed needs a whole number, not \"" + value + "\"");
            options.seedGiven = true;
        } else if (arg == "--now") {
            const std::string& value = ValueAfter(args, i);
            const auto parsed = text::DateTime::ParseIso(value);
            if (!parsed)
                throw std::invalid_argument("--now needs \"YYYY-MM-DD HH:MM:SS\", not \"" + value + "\"");
            options.nowLocalSeconds = parsed->ToSeconds();
        } else if (arg == "--lang") {
            options.lang = ValueAfter(args, i);
            if (options.lang != "ko" && options.lang != "en")
                throw std::invalid_argument("--lang takes ko or en, not \"" + options.lang + "\"");
        } else if (arg == "--db-endpoint") {
            options.dbEndpoint = ValueAfter(args, i);
        } else if (arg == "--script") {
            options.script = ValueAfter(args, i);
        } else if (arg == "--simulate") {
            const std::string& value = ValueAfter(args, i);
            double seconds = 0;
            const auto result = std::from_chars(value.data(), value.data() + value.size(), seconds);
            if (value.empty() || result.ec != std::errc() || result.ptr != value.data() + value.size() ||
                seconds < 0)
                throw std::invalid_argument("--simulate needs a number of seconds, not \"" + value + "\"");
            options.simulateSeconds = seconds;
        } else if (arg == "--auto") {
            options.autoPlay = true;
        } else if (arg == "--speed2") {
            options.speed2 = true;
        } else if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else {
            throw std::invalid_argument("unknown argument \"" + arg + "\"");
        }
    }
    if (options.headless && !options.help && options.script.empty() && !options.simulateSeconds)
        throw std::invalid_argument("--headless needs --script FILE or --simulate SECONDS");
    if (!options.script.empty() && options.simulateSeconds)
        throw std::invalid_argument("--script and --simulate cannot be used together");
    return options;
}
