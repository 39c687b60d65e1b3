/*
 * Converts between civil date fields and seconds since 1970, reads two fixed-width texts and
 * writes dates by pattern. The conversions use the std::chrono calendar and know no time zone.
 * ParseIso ends in ParseCompact, which validates the fields, and the fixed output forms go through
 * FormatDate. ToSeconds does not validate, so fields filled in by hand should pass IsValid first.
 */
#include "platform/text/date_format.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>

namespace text {

namespace {

namespace chr = std::chrono;

constexpr std::int64_t kSecondsPerDay = 86400;

// Days since 1970-01-01, negative before it: 1970-02-01 gives 31. A day past the month's end rolls
// over instead of failing, so 30 February 2023 counts as 2 March.
constexpr std::int64_t DaysFromCivil(int year, int month, int day) {
    const chr::sys_days date =
        chr::year{year} / chr::month{static_cast<unsigned>(month)} / chr::day{static_cast<unsigned>(day)};
    return date.time_since_epoch().count();
}

// The years .NET's DateTime can hold.
constexpr std::int64_t kFirstSecond = DaysFromCivil(1, 1, 1) * kSecondsPerDay;
// The last second of the last day, 23:59:59, hence a full day less one.
constexpr std::int64_t kLastSecond = DaysFromCivil(9999, 12, 31) * kSecondsPerDay + kSecondsPerDay - 1;

bool AllDigits(std::string_view text) {
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

// Expects digits only and has no overflow check; ParseCompact passes at most four digits, after
// AllDigits.
int Number(std::string_view digits) {
    int value = 0;
    for (char c : digits) value = value * 10 + (c - '0');
    return value;
}

// Pads but never cuts: 5 at width 2 gives "05", while 12 at width 1 stays "12".
void AppendPadded(std::string& out, int value, std::size_t width) {
    const std::string digits = std::to_string(value);
    if (digits.size() < width) out.append(width - digits.size(), '0');
    out += digits;
}

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

}  // namespace

DateTime DateTime::FromSecondsNearest(std::int64_t seconds) {
    return FromSeconds(std::clamp(seconds, kFirstSecond, kLastSecond));
}

DateTime DateTime::FromSeconds(std::int64_t seconds) {
    if (seconds < kFirstSecond || seconds > kLastSecond)
        throw std::out_of_range("date outside the years 1 to 9999");
    std::int64_t days = seconds / kSecondsPerDay;
    std::int64_t rest = seconds % kSecondsPerDay;
    // Division truncates toward zero, so times before 1970 leave a negative rest. For -1, day 0
    // and rest -1 become day -1 and rest 86399, which is 1969-12-31 23:59:59.
    if (rest < 0) {
        rest += kSecondsPerDay;
        --days;
    }
    const chr::year_month_day date{chr::sys_days{chr::days{days}}};
    DateTime result;
    result.year = static_cast<int>(date.year());
    result.month = static_cast<int>(static_cast<unsigned>(date.month()));
    result.day = static_cast<int>(static_cast<unsigned>(date.day()));
    // A rest of 32703 gives hour 9, minute 545 % 60 = 5 and second 3.
    result.hour = static_cast<int>(rest / 3600);
    result.minute = static_cast<int>(rest / 60 % 60);
    result.second = static_cast<int>(rest % 60);
    return result;
}

std::int64_t DateTime::ToSeconds() const {
    return DaysFromCivil(year, month, day) * kSecondsPerDay + std::int64_t{hour} * 3600 +
           std::int64_t{minute} * 60 + second;
}

DateTime DateTime::AddSeconds(std::int64_t seconds) const {
    // A step longer than the whole range cannot land inside it; refusing it first keeps the sum
    // below from overflowing.
    if (seconds > kLastSecond - kFirstSecond || seconds < kFirstSecond - kLastSecond)
        throw std::out_of_range("date outside the years 1 to 9999");
    return FromSeconds(ToSeconds() + seconds);
}

bool DateTime::IsValid() const {
    // Ranges are tested before the chrono types are built, as those need not preserve values too
    // large for them.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31) return false;
    const chr::year_month_day date{chr::year{year}, chr::month{static_cast<unsigned>(month)},
                                   chr::day{static_cast<unsigned>(day)}};
    // ok() catches days the month lacks: 29 February passes in 2024 but not in 2023. Second 60 is
    // refused.
    return date.ok() && hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 && second >= 0 && second <= 59;
}

std::optional<DateTime> DateTime::ParseCompact(std::string_view text) {
    if (text.size() != 14 || !AllDigits(text)) return std::nullopt;
    const DateTime value{Number(text.substr(0, 4)), Number(text.substr(4, 2)),  Number(text.substr(6, 2)),
                         Number(text.substr(8, 2)), Number(text.substr(10, 2)), Number(text.substr(12, 2))};
    if (!value.IsValid()) return std::nullopt;
    return value;
}

std::optional<DateTime> DateTime::ParseIso(std::string_view text) {
    // YYYY-MM-DD HH:MM:SS
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' ||
        text[16] != ':')
        return std::nullopt;
    std::string compact;
    // Drops the separators, so "2026-12-22 09:05:03" becomes "20261222090503"; ParseCompact then
    // checks digits and ranges.
    compact.append(text.substr(0, 4)).append(text.substr(5, 2)).append(text.substr(8, 2));
    compact.append(text.substr(11, 2)).append(text.substr(14, 2)).append(text.substr(17, 2));
    return ParseCompact(compact);
}

std::int64_t SecondsBetween(const DateTime& from, const DateTime& to) {
    return to.ToSeconds() - from.ToSeconds();
}

std::string FormatDate(const DateTime& value, std::string_view pattern) {
    std::string out;
    for (std::size_t i = 0; i < pattern.size();) {
        const char c = pattern[i];
        // A run of one repeated character forms a token, so "yyyyMMdd" splits into yyyy, MM and dd
        // without separators.
        std::size_t run = 1;
        while (i + run < pattern.size() && pattern[i + run] == c) ++run;
        const std::string_view token = pattern.substr(i, run);
        i += run;
        if (!IsLetter(c)) {
            out += token;
            continue;
        }
        const bool oneOrTwo = run <= 2;
        if (c == 'y' && run == 4) {
            AppendPadded(out, value.year, 4);
        } else if (c == 'y' && run == 2) {
            AppendPadded(out, value.year % 100, 2);
        } else if (c == 'M' && oneOrTwo) {
            // The run length doubles as the minimum width: March is "3" for M and "03" for MM.
            AppendPadded(out, value.month, run);
        } else if (c == 'd' && oneOrTwo) {
            AppendPadded(out, value.day, run);
        } else if (c == 'H' && oneOrTwo) {
            AppendPadded(out, value.hour, run);
        } else if (c == 'h' && oneOrTwo) {
            // On the 12-hour clock hours 0 and 12 both show as 12, and 15 shows as 3.
            AppendPadded(out, value.hour % 12 == 0 ? 12 : value.hour % 12, run);
        } else if (c == 'm' && oneOrTwo) {
            AppendPadded(out, value.minute, run);
        } else if (c == 's' && oneOrTwo) {
            AppendPadded(out, value.second, run);
        } else if (c == 't' && run == 2) {
            out += value.hour < 12 ? "AM" : "PM";
        } else {
            // Letter runs of other lengths end here too, such as "yyy", "MMM" or a single "t".
            throw std::invalid_argument("unsupported date format \"" + std::string(token) + "\"");
        }
    }
    return out;
}

std::string FormatCompact(const DateTime& value) {
    return FormatDate(value, "yyyyMMddHHmmss");
}

std::string FormatGeneral(const DateTime& value) {
    return FormatDate(value, "M/d/yyyy h:mm:ss tt");
}

}  // namespace text
