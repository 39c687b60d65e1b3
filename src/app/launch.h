// Applies the command line to the platform and runs the chosen back end.
#pragma once

#include <optional>
#include <ostream>

#include "app/command_line.h"
#include "persistence/data_folder.h"

// Throws std::runtime_error, with words a player can act on, when the run has no data folder.
void ApplyLaunchOptions(const LaunchOptions& options);
// The data folder held for this run, its saves readable; nullopt, with the reason told on `err`,
// when the run must not start.
std::optional<data_folder::Lock> TakeDataFolder(std::ostream& err);
int RunHeadless(const LaunchOptions& options);
int RunWindowed(const LaunchOptions& options);
