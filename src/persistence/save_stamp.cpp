/*
 * Makes and reads fixed-width local time stamps; Check and SecondsSince both go through Parse, so
 * they accept the same ones.
 */
#include "persistence/save_stamp.h"

#include <optional>
#include <stdexcept>
#include <string_view>

#include "platform/app/local_clock.h"
#include "platform/text/date_format.h"

namespace save_stamp {
namespace {

constexpr std::size_t kLength = 14;

text::DateTime Parse(const std::string& stamp) {
    if (stamp.size() < kLength) {
        throw std::invalid_argument("time stamp of " + std::to_string(stamp.size()) + " characters, not 14");
    }
    // Anything past the fourteenth character is ignored: "20240131235959xy" reads as
    // "20240131235959".
    const auto stamped = text::DateTime::ParseCompact(std::string_view(stamp).substr(0, kLength));
    if (!stamped) throw std::invalid_argument("time stamp is not a date and time");
    return *stamped;
}

}  // namespace

// A clock outside the years the stamp can hold writes the nearest stamp it can.
std::string Now() {
    return text::FormatCompact(text::DateTime::FromSecondsNearest(app::LocalClock::NowSeconds()));
}

void Check(const std::string& stamp) {
    Parse(stamp);
}

std::int64_t SecondsSince(const std::string& stamp) {
    // Whole dates become seconds before subtracting, so a stamp ending 235950 read at 000010 the
    // next day gives 20.
    return app::LocalClock::NowSeconds() - Parse(stamp).ToSeconds();
}

}  // namespace save_stamp
