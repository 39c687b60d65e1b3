#include "platform/text/number_format.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <cmath>
#include <stdexcept>
#include <system_error>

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
                if (decimalPos < 0) decimalPos = digitCount;
                break;
            case ',':
                // A comma before the first placeholder means nothing; a later one marks grouping.
                if (digitCount > 0 && decimalPos < 0) {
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
        if (commaPos == decimalPos)
            throw std::invalid_argument("scaling commas are not supported: \"" + std::string(pattern) + "\"");
        grouped_ = true;
    }
    minIntegerDigits_ = firstZero < decimalPos ? decimalPos - firstZero : 0;
    minFractionDigits_ = lastZero > decimalPos ? lastZero - decimalPos : 0;
    maxFractionDigits_ = digitCount - decimalPos;
}

std::string NumberFormat::FormatSigned(std::int64_t value) const {
    const std::uint64_t magnitude =
        value < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    std::array<char, 24> buffer{};
    const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude).ptr;
    return FormatDigits(value < 0, std::string_view(buffer.data(), end - buffer.data()));
}

std::string NumberFormat::FormatUnsigned(std::uint64_t value) const {
    std::array<char, 24> buffer{};
    const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value).ptr;
    return FormatDigits(false, std::string_view(buffer.data(), end - buffer.data()));
}

std::string NumberFormat::Format(const BigInteger& value) const {
    if (const auto small = value.TryToInt64()) return FormatSigned(*small);
    const std::string text = value.ToString();
    const bool negative = text.front() == '-';
    return FormatDigits(negative, std::string_view(text).substr(negative ? 1 : 0));
}

std::string NumberFormat::FormatDigits(bool negative, std::string_view digits) const {
    const auto first = digits.find_first_not_of('0');
    if (first == std::string_view::npos) return Layout(false, {}, 0);
    digits.remove_prefix(first);
    return Layout(negative, digits, static_cast<int>(digits.size()));
}

std::string NumberFormat::Format(double value) const {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-\u221E" : "\u221E";
    const bool negative = std::signbit(value);
    if (value == 0) return Layout(negative, {}, 0);
    std::array<char, 40> buffer{};
    const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(value),
                                   std::chars_format::scientific, kDoubleDigits - 1)
                         .ptr;
    const std::string_view text(buffer.data(), end - buffer.data());
    const auto e = text.find('e');
    int exponent = 0;
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+' ? 1 : 0), text.data() + text.size(), exponent);
    return FormatFloating(negative, text.substr(0, e), exponent);
}

std::string NumberFormat::Format(float value) const {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-\u221E" : "\u221E";
    const bool negative = std::signbit(value);
    if (value == 0) return Layout(negative, {}, 0);
    std::array<char, 24> buffer{};
    const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(value),
                                   std::chars_format::scientific, kFloatDigits - 1)
                         .ptr;
    const std::string_view text(buffer.data(), end - buffer.data());
    const auto e = text.find('e');
    int exponent = 0;
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+' ? 1 : 0), text.data() + text.size(), exponent);
    return FormatFloating(negative, text.substr(0, e), exponent);
}

// significant: "d.ddd" as written in scientific form, exponent: its power of ten
std::string NumberFormat::FormatFloating(bool negative, std::string_view significant, int exponent) const {
    std::string digits;
    for (char c : significant)
        if (c != '.') digits += c;
    int scale = exponent + 1;
    const int roundAt = scale + maxFractionDigits_;
    if (roundAt < static_cast<int>(digits.size())) {
        const bool up = roundAt >= 0 && digits[roundAt] >= '5';
        digits.resize(std::max(roundAt, 0));
        if (up) {
            while (!digits.empty() && digits.back() == '9') digits.pop_back();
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

std::string NumberFormat::Layout(bool negative, std::string_view digits, int scale) const {
    // Integer part: zero padding, then the digits before the point, then zeros up to the point.
    const int count = static_cast<int>(digits.size());
    const int wholeDigits = std::max(scale, 0);
    const int padding = std::max(minIntegerDigits_ - wholeDigits, 0);
    const int integerLength = padding + wholeDigits;

    int fractionLength = maxFractionDigits_;
    const auto fractionDigit = [&](int i) {
        const int at = scale + i;
        return at >= 0 && at < count ? digits[at] : '0';
    };
    while (fractionLength > minFractionDigits_ && fractionDigit(fractionLength - 1) == '0') --fractionLength;

    std::string out;
    out.reserve(1 + integerLength + integerLength / 3 + 1 + fractionLength);
    if (negative) out += '-';
    for (int i = 0; i < integerLength; ++i) {
        if (grouped_ && i > 0 && (integerLength - i) % 3 == 0) out += kGroupSeparator;
        const int at = i - padding;
        out += at >= 0 && at < count ? digits[at] : '0';
    }
    if (fractionLength > 0) {
        out += kDecimalSeparator;
        for (int i = 0; i < fractionLength; ++i) out += fractionDigit(i);
    }
    return out;
}

}  // namespace text
