/*
 * Turns the argument list into one Options value, starting from the defaults in the struct and
 * overwriting what the arguments name. An optional command word comes first, then the two
 * positional words of moderate, then pairs of option and value. Values are checked while they are
 * read, and the first bad one ends parsing with std::invalid_argument, so a caller never gets a
 * half-filled result.
 */
#include "server/options.h"

#include <charconv>
#include <cstdlib>
#include <stdexcept>

#include "server/redis/redis_client.h"

namespace server {
namespace {

// The name serves only the error message. Both bounds are inclusive.
std::int64_t WholeArg(const std::string& name, const std::string& text, std::int64_t min, std::int64_t max) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that does not fit, so "80x" parses as 80 but leaves
    // end short of the text's end and is refused. Empty text and numbers beyond 64 bits set the
    // error.
    if (error != std::errc{} || end != text.data() + text.size() || value < min || value > max)
        throw std::invalid_argument(name + " needs a whole number from " + std::to_string(min) + " to " +
                                    std::to_string(max));
    return value;
}

// Empty parts are dropped: "a,,b," gives a and b, and "," gives an empty list, which the caller
// has to test for.
std::vector<std::string> SplitCommas(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t comma = text.find(',', start);
        const std::string part =
            text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (!part.empty()) parts.push_back(part);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return parts;
}

void ParseListen(const std::string& text, Options& options) {
    // The last colon is the separator, since an IPv6 host has colons of its own: "[::1]:8080"
    // gives the host "[::1]" and the port 8080.
    const std::size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0) throw std::invalid_argument("--listen needs HOST:PORT");
    std::string host = text.substr(0, colon);
    // The brackets belong to the address notation, so "[::1]" is stored as "::1". The size test
    // leaves a bare "[]" as it is.
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    options.host = host;
    options.port = static_cast<unsigned short>(WholeArg("--listen", text.substr(colon + 1), 0, 65535));
}

}  // namespace

std::string DefaultDataFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A variable that is unset, empty or a relative path is passed over, so the result does not
    // depend on the working directory.
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/zibbet-server";
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return std::string(home) + "/.local/share/zibbet-server";
    return {};
}

std::string Usage() {
    return "usage: zibbet-server [serve] [--listen HOST:PORT] [--port-file FILE] [--database "
           "FILE|postgresql://...]\n"
           "                     [--rank-index redis://HOST:PORT[/DB]]\n"
           "                     [--token-key FILE] [--leaderboards ID,...] [--threads N]\n"
           "                     [--trusted-proxy ADDRESS] [--honest-floors-per-minute X]\n"
           "                     [--header-timeout-ms N] [--body-timeout-ms N] [--idle-timeout-ms N]\n"
           "                     [--write-timeout-ms N] [--max-connections-per-address N]\n"
           "                     [--allow-origin SCHEME://HOST[:PORT]]\n"
           "       zibbet-server migrate [--database FILE|postgresql://...]\n"
           "       zibbet-server moderate clear|confirm PLAYER_ID [--leaderboard ID] [--database "
           "FILE|postgresql://...]\n"
           "                     [--rank-index redis://HOST:PORT[/DB]] (the servers' own, so their ranks "
           "follow)\n";
}

Options ParseOptions(const std::vector<std::string>& args) {
    Options options;
    std::size_t i = 0;
    // Without a command word the index stays at 0 and the default, serve, stands.
    if (i < args.size() && (args[i] == "serve" || args[i] == "migrate" || args[i] == "moderate"))
        options.command = args[i++];
    if (options.command == "moderate") {
        // Two more arguments must follow: with "moderate clear" i is 1 and the size is 2, so this
        // throws before args is read past its end.
        if (i + 1 >= args.size()) throw std::invalid_argument("moderate needs clear|confirm and a player id");
        options.verdict = args[i++];
        options.playerId = args[i++];
        if (options.verdict != "clear" && options.verdict != "confirm")
            throw std::invalid_argument("moderate takes clear or confirm");
    }
    for (; i < args.size(); ++i) {
        const std::string& name = args[i];
        // Each option takes a value, so a last argument standing alone is either an option without
        // one or a stray word; the leading dashes decide which message fits.
        if (i + 1 >= args.size())
            throw std::invalid_argument(name.rfind("--", 0) == 0 ? name + " needs a value"
                                                                 : "unknown argument " + name);
        const std::string& value = args[++i];
        // Called only in the branches for timeouts, so other values are not held to its range of 1
        // ms to one hour.
        const auto ms = [&] { return std::chrono::milliseconds(WholeArg(name, value, 1, 3600 * 1000)); };
        if (name == "--listen") {
            ParseListen(value, options);
        } else if (name == "--port-file") {
            options.portFile = value;
        } else if (name == "--database") {
            options.database = value;
        } else if (name == "--rank-index") {
            // The call's result is not kept; the option stores the text as given.
            ParseRedisAddress(value);
            options.rankIndex = value;
        } else if (name == "--token-key") {
            options.tokenKeyFile = value;
        } else if (name == "--leaderboards") {
            options.settings.leaderboards = SplitCommas(value);
            if (options.settings.leaderboards.empty())
                throw std::invalid_argument("--leaderboards needs an id");
        } else if (name == "--leaderboard") {
            options.leaderboard = value;
        } else if (name == "--threads") {
            // 0 cannot be given here: the automatic choice is made by leaving the option out.
            options.threads = static_cast<unsigned>(WholeArg(name, value, 1, 64));
        } else if (name == "--allow-origin") {
            // Origins and proxies add up when their option is repeated; for the other options the
            // last value wins.
            options.http.allowedOrigins.push_back(CheckedOrigin(value));
        } else if (name == "--trusted-proxy") {
            options.trustedProxies.push_back(value);
        } else if (name == "--honest-floors-per-minute") {
            char* end = nullptr;
            options.settings.honestFloorsPerMinute = std::strtod(value.c_str(), &end);
            // The three tests catch text without a number, text after the number, and values not
            // above 0. Written as !(x > 0), the last also refuses NaN, which x <= 0 would let
            // through.
            if (end == value.c_str() || *end != '\0' || !(options.settings.honestFloorsPerMinute > 0))
                throw std::invalid_argument("--honest-floors-per-minute needs a number above 0");
        } else if (name == "--header-timeout-ms") {
            options.http.header = ms();
        } else if (name == "--body-timeout-ms") {
            options.http.body = ms();
        } else if (name == "--idle-timeout-ms") {
            options.http.idle = ms();
        } else if (name == "--write-timeout-ms") {
            options.http.write = ms();
        } else if (name == "--max-connections-per-address") {
            options.http.perAddress = static_cast<std::size_t>(WholeArg(name, value, 1, 100000));
        } else {
            throw std::invalid_argument("unknown option " + name);
        }
    }
    return options;
}

}  // namespace server
