/*
 * Turns the command line into Options and refuses what cannot run. ParseOptions reads name and
 * value pairs, passing numbers through Number and Whole and addresses through ParseUrl, then fills
 * in defaults that depend on other options and checks the combinations. Each refusal is an
 * std::invalid_argument with a message meant for the user.
 */
#include "options.h"

#include <boost/asio/ip/address.hpp>
#include <charconv>
#include <stdexcept>

namespace load {
namespace {

// Both limits fit an int, so the casts below lose nothing, and the players times at most 16
// processes stay in range when they are split.
constexpr int kMostPlayers = 20'000;
constexpr int kMostAccounts = 10'000'000;

// The whole text must be a number: from_chars stops at the first character it can't use, so "10s"
// is refused. The range test is written as a negation so that "nan", which parses, fails it too.
double Number(const std::string& name, const std::string& text, double low, double high) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || !(value >= low && value <= high))
        throw std::invalid_argument(name + " needs a number from " + std::to_string(low) + " to " +
                                    std::to_string(high));
    return value;
}

// "5.5" is refused because ".5" is left over, and a value too large for 64 bits comes back as an
// error.
std::int64_t Whole(const std::string& name, const std::string& text, std::int64_t low, std::int64_t high) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value < low || value > high)
        throw std::invalid_argument(name + " needs a whole number from " + std::to_string(low) + " to " +
                                    std::to_string(high));
    return value;
}

// http://HOST:PORT with an optional trailing slash; HOST may be [::1].
Target ParseUrl(const std::string& url) {
    const std::string scheme = "http://";
    if (url.rfind(scheme, 0) != 0) throw std::invalid_argument("--url needs http://HOST:PORT");
    std::string rest = url.substr(scheme.size());
    if (!rest.empty() && rest.back() == '/') rest.pop_back();
    // The last colon separates the port, as an IPv6 host has colons of its own: [::1]:8080 splits
    // into [::1] and 8080.
    const auto colon = rest.rfind(':');
    if (colon == std::string::npos || colon == 0) throw std::invalid_argument("--url needs http://HOST:PORT");
    Target target{rest.substr(0, colon), 0};
    // The address parser needs the host without its brackets.
    if (target.host.size() > 2 && target.host.front() == '[' && target.host.back() == ']')
        target.host = target.host.substr(1, target.host.size() - 2);
    // Also refuses a path after the port, since Whole accepts digits only to the end of the text.
    target.port = static_cast<unsigned short>(Whole("--url's port", rest.substr(colon + 1), 1, 65535));
    if (!IsLoopbackHost(target.host))
        throw std::invalid_argument("refusing " + url + ": the target must be in 127.0.0.0/8 or ::1");
    return target;
}

}  // namespace

bool IsLoopbackHost(const std::string& host) {
    boost::system::error_code error;
    const auto address = boost::asio::ip::make_address(host, error);
    return !error && address.is_loopback();
}

std::string Usage() {
    return "usage: load_players (--url http://127.0.0.1:PORT ... | --spawn-server PATH [--servers N]\n"
           "                    [--database FILE|postgresql://...] [--server-arg ARG ...])\n"
           "                    [--watch-pid PID ...]\n"
           "                    [--players N] [--accounts N] [--duration SECONDS] [--max-requests N]\n"
           "                    [--rate-scale X] [--rush SECONDS] [--processes N] [--random-seed N]\n"
           "                    [--report FILE.json] [--chart FILE.png]\n"
           "       load_players seed --database FILE|postgresql://... --accounts N\n";
}

// Options that fill a list (--url, --server-arg, --watch-pid) may be repeated and add up; for the
// others the last one given wins.
Options ParseOptions(const std::vector<std::string>& args) {
    Options options;
    std::size_t i = 0;
    // "seed" is a command only as the first word; later it would be read as an option name.
    if (i < args.size() && args[i] == "seed") {
        options.seedOnly = true;
        ++i;
    }
    for (; i < args.size(); ++i) {
        const std::string& name = args[i];
        if (i + 1 >= args.size()) throw std::invalid_argument(name + " needs a value");
        // The next word is taken as the value whatever it looks like, so --server-arg can pass on
        // a word that starts with dashes.
        const std::string& value = args[++i];
        if (name == "--url") {
            options.targets.push_back(ParseUrl(value));
        } else if (name == "--spawn-server") {
            options.spawnServer = value;
        } else if (name == "--servers") {
            options.servers = static_cast<int>(Whole(name, value, 1, 8));
        } else if (name == "--database") {
            options.database = value;
        } else if (name == "--server-arg") {
            options.serverArgs.push_back(value);
        } else if (name == "--watch-pid") {
            options.watchPids.push_back(static_cast<int>(Whole(name, value, 1, INT32_MAX)));
        } else if (name == "--players") {
            options.players = static_cast<int>(Whole(name, value, 1, kMostPlayers));
        } else if (name == "--accounts") {
            options.accounts = static_cast<int>(Whole(name, value, 1, kMostAccounts));
        } else if (name == "--duration") {
            options.durationSeconds = Number(name, value, 1, 600);
        } else if (name == "--max-requests") {
            options.maxRequests = Whole(name, value, 1, 100'000'000);
        } else if (name == "--rate-scale") {
            options.rateScale = Number(name, value, 0.01, 64);
        } else if (name == "--rush") {
            options.rushSeconds = Number(name, value, 1, 600);
        } else if (name == "--processes") {
            options.processes = static_cast<int>(Whole(name, value, 1, 16));
        } else if (name == "--random-seed") {
            options.seed = static_cast<std::uint64_t>(Whole(name, value, 0, INT64_MAX));
        } else if (name == "--report") {
            options.reportPath = value;
        } else if (name == "--chart") {
            options.chartPath = value;
        } else {
            throw std::invalid_argument("unknown option " + name);
        }
    }
    // 0 means not given, as --accounts itself accepts nothing below 1.
    if (options.accounts == 0) options.accounts = options.players;
    // Seeding needs no target or players, so the checks on a run are skipped.
    if (options.seedOnly) {
        if (options.database.empty()) throw std::invalid_argument("seed needs --database");
        return options;
    }
    // Equal means that both or neither were given; exactly one must be.
    if (options.targets.empty() == options.spawnServer.empty())
        throw std::invalid_argument("give --url (one or more) or --spawn-server");
    if (options.accounts < options.players)
        throw std::invalid_argument("--accounts must be at least --players: each player is one account");
    if (options.rushSeconds > options.durationSeconds)
        throw std::invalid_argument("--rush must fit in --duration");
    // Rounds up to at most 5,000 players a process: 5,000 give 1, 5,001 give 2 and 20,000 give 4.
    if (options.processes == 0) options.processes = (options.players + 4999) / 5000;
    return options;
}

}  // namespace load
