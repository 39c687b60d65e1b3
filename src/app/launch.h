// Applies the command line to the platform and runs the chosen back end.
#pragma once

#include "app/command_line.h"

// Throws std::runtime_error, with words a player can act on, when the run has no data folder.
void ApplyLaunchOptions(const LaunchOptions& options);
int RunHeadless(const LaunchOptions& options);
int RunWindowed(const LaunchOptions& options);
