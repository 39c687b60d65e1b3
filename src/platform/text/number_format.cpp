/*
 * Turns a pattern into digit counts and a grouping flag once, then formats numbers from those
 * alone. Every finite value is reduced to a sign, a run of decimal digits and a scale, the place
 * of the decimal point within them, and Layout writes the text from these. Integers keep all their
 * digits, while floating values are first rounded to the places the pattern can show.
 */
#include "platform/text/number_format.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <cmath>
#include <stdexcept>
#include <system_error>
#include "platform/compat/float_chars.h"

namespace text {

namespace {

// Both cultures the game shows (en, ko) use these.
constexpr char kGroupSeparator = ',';
constexpr char kDecimalSeparator = '.';

// .NET writes a float for a custom pattern from this many significant digits, not from the
// shortest round-trip text, and then rounds those digits half away from zero.
constexpr int kDoubleDigits = 15;
constexpr int kFloatDigits = 7;

}  // namespace

// Positions are counted in placeholders, not characters. "###00.0" has its first zero at 3, its
// point at 5 and 6 placeholders, which gives at least 2 integer digits and exactly 1 decimal.
NumberFormat::NumberFormat(std::string_view pattern) {
    if (pattern.empty()) throw std::invalid_argument("empty number format");
    int digitCount = 0;
    int decimalPos = -1;
    int firstZero = INT_MAX;
    int lastZero = 0;
    int commaPos = -1;
    for (char c : pattern) {
        switch (c) {
            case '#':
                ++digitCount;
                break;
            case '0':
                if (firstZero == INT_MAX) firstZero = digitCount;
                ++digitCount;
                lastZero = digitCount;
                break;
            case '.':
                // Only the first point counts; later ones are ignored.
                if (decimalPos < 0) decimalPos = digitCount;
                break;
            case ',':
                // A comma before the first placeholder means nothing; a later one marks grouping.
                if (digitCount > 0 && decimalPos < 0) {
                    // A comma at a new position proves the earlier one had placeholders after it,
                    // so that one was grouping. The last comma is judged after the loop, once the
                    // place of the point is known.
                    if (commaPos >= 0 && commaPos != digitCount) grouped_ = true;
                    commaPos = digitCount;
                }
                break;
            default:
                throw std::invalid_argument("unsupported number format \"" + std::string(pattern) + "\"");
        }
    }
    if (decimalPos < 0) decimalPos = digitCount;
    if (commaPos >= 0) {
        // No placeholder stands between the comma and the point or the end, as in "0,", which in
        // .NET divides by a thousand.
        if (commaPos == decimalPos)
            throw std::invalid_argument("scaling commas are not supported: \"" + std::string(pattern) + "\"");
        grouped_ = true;
    }
    // Every placeholder from the first zero up to the point counts as a zero, so "0#" shows 5 as
    // "05". Without a zero firstZero stays INT_MAX and the minimum is 0.
    minIntegerDigits_ = firstZero < decimalPos ? decimalPos - firstZero : 0;
    minFractionDigits_ = lastZero > decimalPos ? lastZero - decimalPos : 0;
    maxFractionDigits_ = digitCount - decimalPos;
}

std::string NumberFormat::FormatSigned(std::int64_t value) const {
    // Negates in unsigned arithmetic, because the smallest int64 has no positive counterpart and
    // -value would overflow.
    const std::uint64_t magnitude =
        value < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    return FormatMagnitude(value < 0, magnitude);
}

std::string NumberFormat::FormatMagnitude(bool negative, std::uint64_t magnitude) const {
    // Zero is passed as no digits at all, so "0" prints "0" but "#" prints an empty text.
    if (magnitude == 0) return Layout(false, {}, 0);
    std::array<char, 24> buffer{};
    const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude).ptr;
    const auto count = static_cast<int>(end - buffer.data());
    return Layout(negative, std::string_view(buffer.data(), static_cast<std::size_t>(count)), count);
}

std::string NumberFormat::Format(const BigInteger& value) const {
    // Values that fit 64 bits take the integer path; larger ones go through their decimal text
    // with the minus sign cut off.
    if (const auto small = value.TryToInt64()) return FormatSigned(*small);
    const std::string text = value.ToString();
    const bool negative = text.front() == '-';
    return FormatDigits(negative, std::string_view(text).substr(negative ? 1 : 0));
}

std::string NumberFormat::FormatDigits(bool negative, std::string_view digits) const {
    // Leading zeros must go, since the digit count becomes the scale and "007" would otherwise
    // print as three integer digits. The characters themselves are not checked.
    const auto first = digits.find_first_not_of('0');
    if (first == std::string_view::npos) return Layout(false, {}, 0);
    digits.remove_prefix(first);
    return Layout(negative, digits, static_cast<int>(digits.size()));
}

// Takes a fixed number of significant digits from the scientific form, then rounds them as text to
// maxFractionDigits_ places. With "0.00", 0.125 gives digits 125 and scale 0; the cut at 2 sees a
// 5, so 12 becomes 13 and the result is "0.13".
template <class F>
std::string NumberFormat::FormatFloating(F value, int significantDigits) const {
    // NaN and the infinities have no digits, so they bypass the pattern.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-\u221E" : "\u221E";
    const bool negative = std::signbit(value);
    if (value == 0) return Layout(negative, {}, 0);

    // "d.ddde-xx": the digits without the point, and the power of ten of the first one.
    std::array<char, 40> buffer{};
    const char* end = compat::ToChars(buffer.data(), buffer.data() + buffer.size(), std::fabs(value),
                                      std::chars_format::scientific, significantDigits - 1)
                          .ptr;
    std::string digits;
    const char* at = buffer.data();
    for (; *at != 'e'; ++at)
        if (*at != '.') digits += *at;
    ++at;
    // from_chars reads a minus sign but not a plus.
    if (*at == '+') ++at;
    int exponent = 0;
    std::from_chars(at, end, exponent);

    // The scientific form has one digit before the point, whereas scale counts from before the
    // first digit: 9.96 has exponent 0 and scale 1.
    int scale = exponent + 1;
    const int roundAt = scale + maxFractionDigits_;
    if (roundAt < static_cast<int>(digits.size())) {
        // A negative roundAt means the value lies more than one place below the last shown one, so
        // it cannot round up. At 0 it still can: 0.06 with "0.0" becomes 0.1.
        const bool up = roundAt >= 0 && digits[roundAt] >= '5';
        digits.resize(std::max(roundAt, 0));
        if (up) {
            while (!digits.empty() && digits.back() == '9') digits.pop_back();
            // All kept digits were nines, or none were kept, so the carry makes a new leading 1
            // one place higher: 9.96 with "0.0" goes from 99 to digit 1 with scale 2, printed
            // "10.0".
            if (digits.empty()) {
                digits.push_back('1');
                ++scale;
            } else {
                ++digits.back();
            }
        }
    }
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
    if (digits.empty()) scale = 0;
    // A negative value that rounds to zero keeps its sign ("-0", "-0.0"), as .NET Core prints it.
    return Layout(negative, digits, scale);
}

std::string NumberFormat::Format(double value) const {
    return FormatFloating(value, kDoubleDigits);
}

// Not widened to the double overload, whose 15 digits would show 0.1f as 0.100000001490116.
std::string NumberFormat::Format(float value) const {
    return FormatFloating(value, kFloatDigits);
}

// Works out the exact length first, then fills the string through a pointer, so the counts here
// and the writes below must stay in step.
std::string NumberFormat::Layout(bool negative, std::string_view digits, int scale) const {
    // digits[k] stands at position k of the integer part when scale is its length; everything
    // outside the digits (padding, zeros up to the point, after them) is '0'.
    const int count = static_cast<int>(digits.size());
    const auto digitAt = [&](int k) { return k >= 0 && k < count ? digits[k] : '0'; };
    const int wholeDigits = std::max(scale, 0);
    const int padding = std::max(minIntegerDigits_ - wholeDigits, 0);
    const int integerLength = padding + wholeDigits;
    int fractionLength = maxFractionDigits_;
    // Drops trailing zeros only down to the required places: 1.5 under "0.0##" shrinks from three
    // decimals to one.
    while (fractionLength > minFractionDigits_ && digitAt(scale + fractionLength - 1) == '0')
        --fractionLength;

    // Seven integer digits need (7 - 1) / 3 = 2 separators. Padding zeros count too, so 7 under
    // "0,000" prints "0,007".
    const int separators = grouped_ && integerLength > 0 ? (integerLength - 1) / 3 : 0;
    const int length =
        (negative ? 1 : 0) + integerLength + separators + (fractionLength > 0 ? 1 + fractionLength : 0);
    std::string out(static_cast<std::size_t>(length), '0');
    char* at = out.data();
    if (negative) *at++ = '-';
    for (int i = 0; i < integerLength; ++i) {
        // A separator goes where the digits left are a multiple of three, but not in front of the
        // first: 1234 gets it at i = 1.
        if (grouped_ && i > 0 && (integerLength - i) % 3 == 0) *at++ = kGroupSeparator;
        *at++ = digitAt(i - padding);
    }
    // With no decimals left the point is dropped too, so 2 under "0.##" prints "2".
    if (fractionLength > 0) {
        *at++ = kDecimalSeparator;
        // A negative scale yields the zeros after the point: 0.05 has scale -1, so position -1
        // reads as '0' and position 0 as the 5.
        for (int i = 0; i < fractionLength; ++i) *at++ = digitAt(scale + i);
    }
    return out;
}

}  // namespace text
