/*
 * Writes and reads floating-point text through the C library's printf and strtod families, shaped
 * to give what the standard's to_chars and from_chars give. Shortest and Parse do the work for
 * both float and double in the portable namespace. The functions at the end choose, separately for
 * writing and reading, between those forms and the standard library's own when the code is
 * compiled.
 */
#include "platform/compat/float_chars.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace compat {

namespace portable {

namespace {

// Text that fits exactly is accepted, as no terminating zero is written; text that does not fit
// leaves the buffer untouched.
std::to_chars_result Put(char* first, char* last, const std::string& text) {
    if (static_cast<std::size_t>(last - first) < text.size()) return {last, std::errc::value_too_large};
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), std::errc()};
}

// The unnamed argument only picks the overload. A float must be read back as a float: 0.1f matches
// after one digit that way, but compared as a double it would need many more.
double ReadBack(const char* text, double) {
    return std::strtod(text, nullptr);
}
float ReadBack(const char* text, float) {
    return std::strtof(text, nullptr);
}

// printf rounds correctly, so the first precision whose text reads back as `value` gives the
// shortest digits; the standard then picks fixed or scientific, whichever is shorter.
template <class F>
std::to_chars_result Shortest(char* first, char* last, F value, int maxDigits) {
    // Handled before the digit search, because a NaN equals nothing, not even itself, and would
    // never read back as a match.
    if (std::isnan(value)) return Put(first, last, std::signbit(value) ? "-nan" : "nan");
    const std::string sign = std::signbit(value) ? "-" : "";
    if (std::isinf(value)) return Put(first, last, sign + "inf");
    if (value == 0) return Put(first, last, sign + "0");

    char buffer[48];
    // The search works on the absolute value; the sign is put back at the end. For 0.5 the first
    // try, "5e-01", already matches.
    for (int digits = 1; digits <= maxDigits; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*e", digits - 1, static_cast<double>(std::fabs(value)));
        if (ReadBack(buffer, F{}) == std::fabs(value)) break;
    }
    std::string mantissa;
    const char* at = buffer;
    // Splits the text into bare digits and exponent: "1.25e+01" gives the digits 125 and the
    // exponent 1.
    for (; *at != 'e'; ++at)
        if (*at != '.') mantissa += *at;
    const int exponent = std::atoi(at + 1);
    const int n = static_cast<int>(mantissa.size());

    std::string scientific = mantissa.substr(0, 1);
    if (n > 1) scientific += "." + mantissa.substr(1);
    const int magnitude = std::abs(exponent);
    scientific += exponent < 0 ? "e-" : "e+";
    // The exponent has at least two digits, as in 1e+05.
    if (magnitude < 10) scientific += '0';
    scientific += std::to_string(magnitude);

    std::string fixed;
    // No digit falls behind the point: 125 has n = 3 and exponent 2. With exponent 1 the same
    // digits give 12.5 in the next branch, and with exponent -2 the last one gives 0.0125.
    if (exponent >= n - 1) {
        // A whole number is written with all its digits, exact, not padded with zeros.
        char whole[400];
        // The largest double has 309 digits before the point, so the buffer holds any value.
        std::snprintf(whole, sizeof whole, "%.0f", static_cast<double>(std::fabs(value)));
        fixed = whole;
    } else if (exponent >= 0)
        fixed = mantissa.substr(0, static_cast<std::size_t>(exponent + 1)) + "." +
                mantissa.substr(static_cast<std::size_t>(exponent + 1));
    else
        fixed = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + mantissa;

    // A tie goes to fixed: 10000 is as long as 1e+04 and stays fixed, while 100000 is one longer
    // than 1e+05 and becomes scientific.
    return Put(first, last, sign + (scientific.size() < fixed.size() ? scientific : fixed));
}

template <class F>
std::from_chars_result Parse(const char* first, const char* last, F& value) {
    const char* at = first;
    if (at != last && *at == '-') ++at;
    if (at == last) return {first, std::errc::invalid_argument};
    const char c = *at;
    const bool number = (c >= '0' && c <= '9') || c == '.';
    const bool word = c == 'i' || c == 'I' || c == 'n' || c == 'N';
    // strtod would skip leading spaces and take a plus sign, which from_chars does not allow, so
    // the first character after an optional minus is checked here.
    if (!number && !word) return {first, std::errc::invalid_argument};
    // The copy supplies the terminating zero strtod needs; the caller's range need not have one.
    std::string text(first, last);
    // strtod would also read hexadecimal, which the general format does not: stop at the x.
    const auto digitsAt = static_cast<std::size_t>(at - first);
    // "0x1F" is cut to "0", so it reads as zero and the result points at the x.
    if (text.size() > digitsAt + 1 && text[digitsAt] == '0' &&
        (text[digitsAt + 1] == 'x' || text[digitsAt + 1] == 'X'))
        text.resize(digitsAt + 1);
    // strtod sets errno on a range error but does not clear it on success, so an old ERANGE would
    // look like a new one.
    errno = 0;
    char* end = nullptr;
    // A float is read directly, since going through double would round twice and could end one
    // step off.
    const F parsed = [&] {
        if constexpr (sizeof(F) == sizeof(float))
            return std::strtof(text.c_str(), &end);
        else
            return std::strtod(text.c_str(), &end);
    }();
    // Nothing was read, as for a lone "." or a word that is neither inf nor nan.
    if (end == text.c_str()) return {first, std::errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    // Out of range still reports where the number ends, but leaves the caller's value as it was.
    if (errno == ERANGE) return {stop, std::errc::result_out_of_range};
    value = parsed;
    return {stop, std::errc()};
}

}  // namespace

std::to_chars_result ToChars(char* first, char* last, double value) {
    // 17 significant digits are enough to tell any two doubles apart, so the search ends with a
    // match; for float 9 are enough.
    return Shortest(first, last, value, 17);
}

std::to_chars_result ToChars(char* first, char* last, float value) {
    return Shortest(first, last, value, 9);
}

std::to_chars_result ToChars(char* first, char* last, double value, std::chars_format format, int precision) {
    char buffer[400];
    const char* pattern = format == std::chars_format::fixed ? "%.*f" : "%.*e";
    const int length = std::snprintf(buffer, sizeof buffer, pattern, precision, value);
    // snprintf returns the length the whole text would have, without the zero, so a length equal
    // to the buffer's size already means the text was cut.
    if (length < 0 || static_cast<std::size_t>(length) >= sizeof buffer)
        return {last, std::errc::value_too_large};
    return Put(first, last, std::string(buffer, static_cast<std::size_t>(length)));
}

std::from_chars_result FromChars(const char* first, const char* last, double& value) {
    return Parse(first, last, value);
}

std::from_chars_result FromChars(const char* first, const char* last, float& value) {
    return Parse(first, last, value);
}

}  // namespace portable

// libstdc++ has all of these; libc++ gained floating to_chars in 14 and from_chars in 20.
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
#define ZIBBET_PORTABLE_TO_CHARS 1
#endif
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 200000
// Separate from the switch above: libc++ 14 to 19 writes with its own to_chars but reads with the
// portable form.
#define ZIBBET_PORTABLE_FROM_CHARS 1
#endif

#ifdef ZIBBET_PORTABLE_TO_CHARS
std::to_chars_result ToChars(char* first, char* last, double value) {
    return portable::ToChars(first, last, value);
}
std::to_chars_result ToChars(char* first, char* last, float value) {
    return portable::ToChars(first, last, value);
}
std::to_chars_result ToChars(char* first, char* last, double value, std::chars_format format, int precision) {
    return portable::ToChars(first, last, value, format, precision);
}
#else
std::to_chars_result ToChars(char* first, char* last, double value) {
    return std::to_chars(first, last, value);
}
std::to_chars_result ToChars(char* first, char* last, float value) {
    return std::to_chars(first, last, value);
}
std::to_chars_result ToChars(char* first, char* last, double value, std::chars_format format, int precision) {
    return std::to_chars(first, last, value, format, precision);
}
#endif

#ifdef ZIBBET_PORTABLE_FROM_CHARS
std::from_chars_result FromChars(const char* first, const char* last, double& value) {
    return portable::FromChars(first, last, value);
}
std::from_chars_result FromChars(const char* first, const char* last, float& value) {
    return portable::FromChars(first, last, value);
}
#else
std::from_chars_result FromChars(const char* first, const char* last, double& value) {
    return std::from_chars(first, last, value);
}
std::from_chars_result FromChars(const char* first, const char* last, float& value) {
    return std::from_chars(first, last, value);
}
#endif

}  // namespace compat
