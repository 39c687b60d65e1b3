// How a simulated game develops: one sample per game hour, as a table and as a chart.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "platform/numeric/big_integer.h"

namespace balance {

struct HourSample {
    int hour = 0;  // game hours since the start tap
    int floor = 0;
    int bestFloor = 0;
    BigInteger purse;  // money
    int highestRank = 0;
    int merges = 0;
    int lostWaves = 0;
    int questsClaimed = 0;
    long saves = 0;  // files written during this hour
};

// The sample of the game's state now.
HourSample Take(int hour, long saves);

void PrintTable(const std::vector<HourSample>& hours, std::ostream& out);

// Draws floor and best floor, the purse on a log scale and the highest rank over the hours into a
// PNG through the software renderer. Returns "" or what went wrong.
std::string DrawChart(const std::vector<HourSample>& hours, const std::string& title,
                      const std::string& path);

}  // namespace balance
