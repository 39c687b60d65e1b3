// One generator process: its share of the players, each on its own connection from its own
// loopback address, sending its timetable and recording every answer.
#pragma once

#include <chrono>
#include <functional>

#include "options.h"
#include "results.h"

namespace load {

using Clock = std::chrono::steady_clock;

struct Share {
    int firstPlayer = 0;
    int players = 0;
    std::int64_t maxRequests = 0;
};

// Signs the players in (unless the run starts with a rush), calls `ready`, which returns when the
// measured run starts, then runs the timetables until the run's end and the last answer.
Results RunPlayers(const Options& options, const Share& share,
                   const std::function<Clock::time_point()>& ready);

}  // namespace load
