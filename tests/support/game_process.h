// The game's own executable run as a child of a test, with an environment of its own.
#pragma once

#include <sys/types.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

struct GameProcess {
    // Changes to the test's environment: a value sets the variable, nullopt removes it.
    std::map<std::string, std::optional<std::string>> environment;
    std::vector<std::string> arguments;
    std::string input;       // standard input
    std::string workingDir;  // empty: the test's own
    std::string outputFile;  // where StartGame sends standard output; empty: nowhere
    // Run through this command first, e.g. {"/usr/bin/setpriv", ..., "--"}.
    std::vector<std::string> wrapper;
};

struct GameResult {
    int exitCode = -1;  // -1 when a signal ended the run
    int signal = 0;
    std::string out;
    std::string err;
};

// Runs to the end.
GameResult RunGame(const GameProcess& process);

// Starts the run, for a test that stops it itself; its output goes nowhere.
pid_t StartGame(const GameProcess& process);
// Starts the run with its standard input a pipe whose writing end goes to `feed` (process.input is
// not used), so that a test hands the script over line by line; standard error goes nowhere.
pid_t StartFedGame(const GameProcess& process, int& feed);
// Waits for a run that StartGame began.
GameResult WaitGame(pid_t pid);
