// The command line of the zibbet executable.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct LaunchOptions {
    bool headless = false;
    std::string dataDir;
    std::string gamesServiceDir;
    std::uint64_t seed = 0;
    bool seedGiven = false;
    std::optional<std::int64_t> nowLocalSeconds;
    std::string lang;                         // "ko", "en" or empty for the saved setting
    std::optional<std::string> dbEndpoint;    // replaces the build's realtime database address
    std::optional<std::string> gamesService;  // the games server's address; empty: the local folder service
    std::string playerName;                   // replaces the OS user name
    std::string linkCode;                     // joins this device to the player of the code at start
    std::string script;
    std::optional<double> simulateSeconds;
    bool autoPlay = false;
    bool speed2 = false;
    bool linkReplace = false;  // the link at start may leave progress on another account
    std::string reportPath;    // FILE.png for the simulation's chart
    std::string exportSave;    // FILE.json to write the twelve records to
    std::string importSave;    // FILE.json to load them from
    int iconSize = 0;          // pixels of the desktop icon to write; 0 writes none
    std::string iconPath;
    bool effects = false;  // a script's run plays the visual effects too, for screenshots of them
    std::string frameLog;  // FILE for the window's frame times
    std::optional<double> quitAfterSeconds;  // the window closes itself after this much real time
    bool help = false;
};

// Throws std::invalid_argument with a message naming the bad argument.
LaunchOptions ParseCommandLine(const std::vector<std::string>& args);
std::string UsageText();
