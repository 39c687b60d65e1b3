// Applies the command line to the platform and runs the chosen back end.
#pragma once

#include "app/command_line.h"

void ApplyLaunchOptions(const LaunchOptions& options);
int RunHeadless(const LaunchOptions& options);
int RunWindowed(const LaunchOptions& options);
