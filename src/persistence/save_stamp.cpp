#include "persistence/save_stamp.h"

#include <algorithm>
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
    const auto stamped = text::DateTime::ParseCompact(std::string_view(stamp).substr(0, kLength));
    if (!stamped) throw std::invalid_argument("time stamp is not a date and time");
    return *stamped;
}

}  // namespace

// A clock outside the years the stamp can hold writes the nearest stamp it can.
std::string Now() {
    static const std::int64_t first = text::DateTime{1, 1, 1, 0, 0, 0}.ToSeconds();
    static const std::int64_t last = text::DateTime{9999, 12, 31, 23, 59, 59}.ToSeconds();
    return text::FormatCompact(
        text::DateTime::FromSeconds(std::clamp(app::LocalClock::NowSeconds(), first, last)));
}

void Check(const std::string& stamp) {
    Parse(stamp);
}

std::int64_t SecondsSince(const std::string& stamp) {
    return app::LocalClock::NowSeconds() - Parse(stamp).ToSeconds();
}

}  // namespace save_stamp
