// The local time a record was last written, as the record stores it ("yyyyMMddHHmmss").
#pragma once

#include <cstdint>
#include <string>

namespace save_stamp {

std::string Now();

// Throws std::invalid_argument for a stamp shorter than 14 characters or whose first 14 are no date
// and time.
void Check(const std::string& stamp);

// Seconds from the stamp to now; negative when the clock was set back since. Throws as Check does.
std::int64_t SecondsSince(const std::string& stamp);

}  // namespace save_stamp
