// The command line of zibbet-server.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "server/context.h"
#include "server/http_server.h"

namespace server {

struct Options {
    std::string command = "serve";  // serve, migrate or moderate
    std::string host = "127.0.0.1";
    unsigned short port = 8787;
    std::string portFile;
    std::string database;   // an SQLite file or a postgresql:// address
    std::string rankIndex;  // redis://...: limits, devices and ranks shared with other processes
    std::string tokenKeyFile;
    unsigned threads = 0;  // 0: min(8, cores)
    std::vector<std::string> trustedProxies;
    Settings settings;
    HttpSettings http;
    // moderate
    std::string verdict;  // clear or confirm
    std::string playerId;
    std::string leaderboard = "top_wave";
};

// Throws std::invalid_argument with a sentence for the user.
Options ParseOptions(const std::vector<std::string>& args);
std::string Usage();

// $XDG_DATA_HOME/zibbet-server (or ~/.local/share/zibbet-server); empty when neither is usable.
std::string DefaultDataFolder();

}  // namespace server
