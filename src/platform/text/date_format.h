// Local civil date and time (no time zone) and the .NET date/time texts the game writes and reads.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace text {

struct DateTime {
    int year = 1970;
    int month = 1;   // 1-12
    int day = 1;     // 1-31
    int hour = 0;    // 0-23
    int minute = 0;  // 0-59
    int second = 0;  // 0-59

    // Seconds since 1970-01-01 00:00:00 of the same civil calendar. FromSeconds and AddSeconds
    // throw std::out_of_range outside the years 1 to 9999.
    static DateTime FromSeconds(std::int64_t seconds);
    // The nearest date those years hold, for clocks that may run past them.
    static DateTime FromSecondsNearest(std::int64_t seconds);
    std::int64_t ToSeconds() const;
    DateTime AddSeconds(std::int64_t seconds) const;
    bool IsValid() const;

    // "yyyyMMddHHmmss": exactly 14 digits forming a valid date and time.
    static std::optional<DateTime> ParseCompact(std::string_view text);
    // "YYYY-MM-DD HH:MM:SS", exactly.
    static std::optional<DateTime> ParseIso(std::string_view text);

    friend auto operator<=>(const DateTime&, const DateTime&) = default;
};

// to - from, in seconds.
std::int64_t SecondsBetween(const DateTime& from, const DateTime& to);

// .NET custom date/time pattern of yyyy, yy, M, MM, d, dd, H, HH, h, hh, m, mm, s, ss and tt;
// any other character that is not a letter is copied. Throws std::invalid_argument otherwise.
std::string FormatDate(const DateTime& value, std::string_view pattern);
// "yyyyMMddHHmmss", the save files' time stamp.
std::string FormatCompact(const DateTime& value);
// The en-US general form "M/d/yyyy h:mm:ss tt", as in 12/22/2026 9:05:03 PM.
std::string FormatGeneral(const DateTime& value);

}  // namespace text
