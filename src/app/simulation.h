// Plays a game alone for a span of game time and reports how it went.
#pragma once

#include <ostream>

#include "app/command_line.h"

int RunSimulation(const LaunchOptions& options, std::ostream& out);
