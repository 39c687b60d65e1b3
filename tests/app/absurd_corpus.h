// Save files that decode but hold extreme values: for each member of each saved record or list row,
// the limits of its type, negatives, NaN and infinities, and lists empty or oversized. Everything
// else in a file is a new game's value.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct AbsurdFile {
    std::string name;       // what is extreme in it, as "G_CurrFloor=-2147483648"
    std::string_view file;  // which save file it replaces
    std::vector<std::uint8_t> bytes;
};

// The files for one save file; `stamp` is the time stamp the two stamped records carry.
std::vector<AbsurdFile> AbsurdCorpus(std::string_view file, const std::string& stamp);
