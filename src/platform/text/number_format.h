// .NET custom numeric format strings built from '0', '#', ',' and '.', such as "#,##0" and "###00.0".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/numeric/big_integer.h"

namespace text {

// A parsed pattern; parse once and reuse it where a label is refreshed every frame.
class NumberFormat {
  public:
    // Throws std::invalid_argument for characters outside the subset and for scaling commas.
    explicit NumberFormat(std::string_view pattern);

    template <PlainInteger T>
    std::string Format(T value) const {
        if constexpr (std::is_signed_v<T>)
            return FormatSigned(static_cast<std::int64_t>(value));
        else
            return FormatMagnitude(false, static_cast<std::uint64_t>(value));
    }
    std::string Format(const BigInteger& value) const;
    std::string Format(double value) const;
    std::string Format(float value) const;

    // An integer given by its sign and magnitude, or by the decimal digits of its magnitude.
    std::string FormatMagnitude(bool negative, std::uint64_t magnitude) const;
    std::string FormatDigits(bool negative, std::string_view digits) const;

  private:
    std::string FormatSigned(std::int64_t value) const;
    template <class F>
    std::string FormatFloating(F value, int significantDigits) const;
    // value = 0.digits x 10^scale, digits already rounded to the shown places
    std::string Layout(bool negative, std::string_view digits, int scale) const;

    int minIntegerDigits_ = 0;
    int minFractionDigits_ = 0;
    int maxFractionDigits_ = 0;
    bool grouped_ = false;
};

template <class T>
std::string FormatNumber(const T& value, std::string_view pattern) {
    return NumberFormat(pattern).Format(value);
}

}  // namespace text
