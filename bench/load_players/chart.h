// The run as a picture: p99 and p50 latency of each endpoint second by second, and the requests sent.
#pragma once

#include <string>

#include "options.h"
#include "results.h"

namespace load {

// Returns "" or what went wrong.
std::string DrawChart(const Results& results, const Options& options, const std::string& path);

}  // namespace load
