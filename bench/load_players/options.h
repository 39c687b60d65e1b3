// The generator's command line.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace load {

struct Target {
    std::string host;  // a loopback address
    unsigned short port = 0;
};

struct Options {
    // Where the players go: given servers, or servers this run starts on a database it seeds.
    std::vector<Target> targets;
    std::string spawnServer;  // path of zibbet-server
    int servers = 1;
    std::string database;  // for --spawn-server and seed: an SQLite file or postgresql://...
    std::vector<std::string> serverArgs;
    std::vector<int> watchPids;  // servers started elsewhere whose CPU and memory the run reports

    int players = 500;
    int accounts = 0;  // 0: as many as players
    double durationSeconds = 60;
    std::int64_t maxRequests = 1'000'000;
    double rateScale = 1;
    double rushSeconds = 0;  // 0: everyone is signed in before the clock starts
    int processes = 0;       // 0: one per 5,000 players
    std::uint64_t seed = 1;  // of the timetables
    std::string reportPath;
    std::string chartPath;

    bool seedOnly = false;  // `load_players seed`: fill the database and stop
};

// Throws std::invalid_argument with a sentence for the user.
Options ParseOptions(const std::vector<std::string>& args);
std::string Usage();

// Loopback only: 127.0.0.0/8 and ::1, as a literal address.
bool IsLoopbackHost(const std::string& host);

}  // namespace load
