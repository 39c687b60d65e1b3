/*
 * Does arithmetic on big numbers and turns numbers and times into short texts. GetBIntI and
 * GetBIntJ change a value by a fraction of itself, with the fraction's decimals given as text;
 * BonusWithin splits a percentage into hundreds and a two-digit rest and passes it to one of them.
 * The display methods cut digits in groups of three and add a letter, or show a time in its
 * largest units. On an exception the two arithmetic methods return their input and the display
 * methods an empty text, while BonusWithin reports a bad percentage by throwing.
 */
#include "state/cls_com_fun.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "platform/text/number_format.h"

namespace {

// b1 times the integer written in a (an optional '-' and digits), or nothing when a is not one.
std::optional<BigInteger> TimesDigits(const BigInteger& b1, std::string_view a) {
    // Up to 18 characters fit a 64-bit integer, so the slower BigInteger parse is kept for longer
    // texts.
    if (a.size() > 18) {
        const auto factor = BigInteger::TryParse(a);
        if (!factor) return std::nullopt;
        return b1 * *factor;
    }
    std::int64_t factor = 0;
    const auto [end, error] = std::from_chars(a.data(), a.data() + a.size(), factor);
    if (a.empty() || error != std::errc() || end != a.data() + a.size()) return std::nullopt;
    return b1 * factor;
}

// The last suffix, M, is the thirteenth letter; larger values keep it and show more digits.
constexpr std::size_t kMaxSuffixGroups = 13;

const text::NumberFormat& Grouped() {
    static const text::NumberFormat format("#,##0");
    return format;
}

// p with the last n characters of its text cut off, which truncates toward zero. A cut that
// leaves only the minus sign is not a number. Expects p's text to be longer than n.
std::optional<BigInteger> CutDigits(BigInteger p, std::size_t n) {
    if (p.Sign() >= 0) return std::move(p).DivPow10(n);
    // DecimalLength counts the minus sign, so -45 with n = 2 would leave the sign alone. -1234
    // with n = 2 passes and gives -12 below.
    if (p.DecimalLength() == n + 1) return std::nullopt;
    return -(-std::move(p)).DivPow10(n);
}

std::string ShortForm(const BigInteger& value, std::size_t wholeDigits) {
    const std::size_t length = value.DecimalLength();
    if (length <= wholeDigits) return Grouped().Format(value);
    // Surplus digits are rounded up to whole groups of three. 1234567 with wholeDigits 6 gives (7
    // - 6 - 1) / 3 + 1 = 1 group and the text "1,234A"; with wholeDigits 3 it gives 2 groups and
    // "1B".
    const std::size_t groups = std::min((length - wholeDigits - 1) / 3 + 1, kMaxSuffixGroups);
    const std::size_t cut = groups * 3;
    const char suffix = static_cast<char>('A' + groups - 1);
    const bool negative = value.Sign() < 0;
    if (negative && length == cut + 1) return "";  // only the minus sign would be left
    if (const auto shown = value.MagnitudeDivPow10(cut)) {
        std::string text = Grouped().FormatMagnitude(negative, *shown);
        text += suffix;
        return text;
    }
    return Grouped().Format(*CutDigits(value, cut)) + suffix;
}

// Minutes, hours and days are whole after the remainders are taken off.
std::string Whole(float value) {
    return BigInteger(value).ToString();
}

}  // namespace

BigInteger ClsComFun::GetBIntI(const BigInteger& b1, std::string_view a, bool plusFlag) {
    try {
        // The text's length sets the divisor, so leading zeros matter: 200 with "05" gives 1000,
        // cut by two digits to 10, while "5" cuts one digit and gives 100.
        auto p = TimesDigits(b1, a);
        if (!p) return b1;
        // Cutting so short a product would leave nothing, so the value moves by 1 instead: 10 with
        // "05" gives 50, and the result is 11 or 9.
        if (p->DecimalLength() <= a.size()) return plusFlag ? b1 + 1 : b1 - 1;
        // The product's storage carries the quotient and then the result.
        auto q = CutDigits(std::move(*p), a.size());
        if (!q) return b1;
        if (plusFlag) {
            *q += b1;
            return std::move(*q);
        }
        *q -= b1;
        // q now holds the fraction minus b1; turning its sign gives b1 minus the fraction.
        return -std::move(*q);
    } catch (...) {
        return b1;
    }
}

BigInteger ClsComFun::GetBIntJ(const BigInteger& b1, int fn, std::string_view a, bool plusFlag) {
    try {
        auto p = TimesDigits(b1, a);
        if (!p) return b1;
        const bool longer = p->DecimalLength() > a.size();
        // When adding, too short a product counts as 0 here, not as the 1 that GetBIntI uses.
        const auto q = longer ? CutDigits(std::move(*p), a.size()) : std::optional<BigInteger>(0);
        if (!q) return b1;
        // The + 1 stands for b1 itself: 200 with fn 1 and "50" gives 200 * 2 + 100 = 500. fn is
        // widened first so that the addition cannot overflow an int.
        if (plusFlag) return b1 * (static_cast<std::int64_t>(fn) + 1) + *q;
        return longer ? b1 - *q : b1 - 1;
    } catch (...) {
        return b1;
    }
}

BigInteger ClsComFun::BonusWithin(const BigInteger& x, const BigInteger& P, bool plusFlag, long lowest,
                                  long highest) {
    const std::string percent = P.ToString();
    if (percent.size() <= 2) {
        static const text::NumberFormat twoDigits("00");
        // The padding turns 5 into "05", which GetBIntI reads as 5 hundredths; a bare "5" would
        // mean 5 tenths.
        return GetBIntI(x, twoDigits.Format(P), plusFlag);
    }
    // 250 splits into hundreds 2 and the rest "50", so adding it to 200 gives 200 * 3 + 100 = 700.
    const std::string_view hundredsText = std::string_view(percent).substr(0, percent.size() - 2);
    long hundreds = 0;
    const auto [end, error] =
        std::from_chars(hundredsText.data(), hundredsText.data() + hundredsText.size(), hundreds);
    if (error == std::errc::invalid_argument || end != hundredsText.data() + hundredsText.size())
        throw std::invalid_argument("\"" + std::string(hundredsText) + "\" is not a number");
    // The error code is tested too, because from_chars leaves hundreds at 0 on overflow and 0
    // could pass the limits.
    if (error == std::errc::result_out_of_range || hundreds < lowest || hundreds > highest)
        throw std::overflow_error("bonus of " + percent + " % is too large");
    // The cast to int keeps the value as long as the caller's limits lie within int's range.
    return GetBIntJ(x, static_cast<int>(hundreds), std::string_view(percent).substr(percent.size() - 2),
                    plusFlag);
}

std::string ClsComFun::BigIntDisplay(const BigInteger& BI) {
    try {
        return ShortForm(BI, 6);
    } catch (...) {
        return "";
    }
}

std::string ClsComFun::BigIntDisplay3(const BigInteger& BI) {
    try {
        return ShortForm(BI, 3);
    } catch (...) {
        return "";
    }
}

std::string ClsComFun::Timedisplay(float time) {
    try {
        static const text::NumberFormat wholeSeconds("0");
        const float s = std::fmod(time, 60.0f);
        const float m = (time - s) / 60.0f;
        // Smaller units are dropped as the time grows: 75 gives "1M 15S", 3725 gives "1H 2M" and
        // 90061 gives "1D 1H".
        if (m > 59) {
            const float mm = std::fmod(m, 60.0f);
            const float h = (m - mm) / 60.0f;
            if (h > 23) {
                const float hh = std::fmod(h, 24.0f);
                const float d = (h - hh) / 24.0f;
                return Whole(d) + "D " + Whole(hh) + "H";
            }
            return Whole(h) + "H " + Whole(mm) + "M";
        }
        if (m > 0) return Whole(m) + "M " + wholeSeconds.Format(s) + "S";
        if (s > 0) return wholeSeconds.Format(s) + "S";
        // Zero and negative times end here, since fmod keeps the sign of the time and neither m
        // nor s is then above 0.
        return "0";
    } catch (...) {
        return "";
    }
}
