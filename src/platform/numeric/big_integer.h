// Arbitrary-precision signed integer for currencies, prices, lives and counters.
#pragma once

#include <gmpxx.h>

#include <compare>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

// Built-in integers other than bool.
template <class T>
concept PlainInteger = std::integral<T> && !std::same_as<std::remove_cv_t<T>, bool>;

class BigInteger {
  public:
    // The save-file form: small values live in `sign` alone; larger ones keep their sign there
    // (+1 or -1) and their magnitude as 32-bit words, least significant first.
    struct SignBits {
        std::int32_t sign = 0;
        std::optional<std::vector<std::uint32_t>> bits;
        bool operator==(const SignBits&) const = default;
    };

    BigInteger() = default;
    template <PlainInteger T>
    BigInteger(T value) : value_(Small(value)) {}  // NOLINT(google-explicit-constructor): ints mix freely
    // Truncates toward zero; throws std::overflow_error for NaN and infinities.
    template <std::floating_point F>
    explicit BigInteger(F value) : value_(FromDouble(static_cast<double>(value))) {}
    explicit BigInteger(mpz_class value) : value_(std::move(value)) {}

    // text: an optional '-' followed by decimal digits, nothing else
    static BigInteger Parse(std::string_view text);  // throws std::invalid_argument
    static std::optional<BigInteger> TryParse(std::string_view text);
    std::string ToString() const;
    // Characters of ToString(), minus sign included, without building the text.
    std::size_t DecimalLength() const;

    // Nearest value; infinity beyond the type's range.
    double ToDouble() const;
    float ToFloat() const;
    std::optional<std::int64_t> TryToInt64() const;
    int Sign() const { return sgn(value_); }

    // Floor of this / 10^n; a temporary is divided in place.
    BigInteger DivPow10(std::size_t n) const&;
    BigInteger DivPow10(std::size_t n) &&;
    // |this| / 10^n truncated, when it fits 64 bits; needs no allocation for display-sized values.
    std::optional<std::uint64_t> MagnitudeDivPow10(std::size_t n) const;

    SignBits ToSignBits() const;
    static BigInteger FromSignBits(const SignBits& form);  // throws std::invalid_argument unless canonical

    const mpz_class& Mpz() const { return value_; }

    // arithmetic
    BigInteger operator-() const& { return BigInteger(mpz_class(-value_)); }
    BigInteger operator-() && {
        mpz_neg(value_.get_mpz_t(), value_.get_mpz_t());
        return std::move(*this);
    }
    BigInteger& operator++() {
        value_ += 1;
        return *this;
    }
    BigInteger operator++(int) {
        BigInteger before = *this;
        value_ += 1;
        return before;
    }
    BigInteger& operator+=(const BigInteger& other) {
        value_ += other.value_;
        return *this;
    }
    BigInteger& operator-=(const BigInteger& other) {
        value_ -= other.value_;
        return *this;
    }
    BigInteger& operator*=(const BigInteger& other) {
        value_ *= other.value_;
        return *this;
    }
    template <PlainInteger T>
    BigInteger& operator+=(T other) {
        value_ += Small(other);
        return *this;
    }
    template <PlainInteger T>
    BigInteger& operator-=(T other) {
        value_ -= Small(other);
        return *this;
    }
    template <PlainInteger T>
    BigInteger& operator*=(T other) {
        value_ *= Small(other);
        return *this;
    }

    friend BigInteger operator+(const BigInteger& a, const BigInteger& b) {
        return BigInteger(mpz_class(a.value_ + b.value_));
    }
    friend BigInteger operator-(const BigInteger& a, const BigInteger& b) {
        return BigInteger(mpz_class(a.value_ - b.value_));
    }
    friend BigInteger operator*(const BigInteger& a, const BigInteger& b) {
        return BigInteger(mpz_class(a.value_ * b.value_));
    }
    template <PlainInteger T>
    friend BigInteger operator+(const BigInteger& a, T b) {
        return BigInteger(mpz_class(a.value_ + Small(b)));
    }
    template <PlainInteger T>
    friend BigInteger operator+(T a, const BigInteger& b) {
        return BigInteger(mpz_class(Small(a) + b.value_));
    }
    template <PlainInteger T>
    friend BigInteger operator-(const BigInteger& a, T b) {
        return BigInteger(mpz_class(a.value_ - Small(b)));
    }
    template <PlainInteger T>
    friend BigInteger operator-(T a, const BigInteger& b) {
        return BigInteger(mpz_class(Small(a) - b.value_));
    }
    template <PlainInteger T>
    friend BigInteger operator*(const BigInteger& a, T b) {
        return BigInteger(mpz_class(a.value_ * Small(b)));
    }
    template <PlainInteger T>
    friend BigInteger operator*(T a, const BigInteger& b) {
        return BigInteger(mpz_class(Small(a) * b.value_));
    }

    // comparisons
    friend bool operator==(const BigInteger& a, const BigInteger& b) { return cmp(a.value_, b.value_) == 0; }
    friend std::strong_ordering operator<=>(const BigInteger& a, const BigInteger& b) {
        return cmp(a.value_, b.value_) <=> 0;
    }
    template <PlainInteger T>
    friend bool operator==(const BigInteger& a, T b) {
        return cmp(a.value_, Small(b)) == 0;
    }
    template <PlainInteger T>
    friend std::strong_ordering operator<=>(const BigInteger& a, T b) {
        return cmp(a.value_, Small(b)) <=> 0;
    }

    friend std::ostream& operator<<(std::ostream& out, const BigInteger& value);

  private:
    template <PlainInteger T>
    static auto Small(T value) {
        // What fits GMP's long goes straight into its expressions; wider values (64-bit ones where
        // long has 32 bits) become a number of their own.
        if constexpr (sizeof(T) <= sizeof(long) && std::is_signed_v<T>)
            return static_cast<long>(value);
        else if constexpr (sizeof(T) <= sizeof(long))
            return static_cast<unsigned long>(value);
        else if constexpr (std::is_signed_v<T>)
            return Wide(static_cast<std::int64_t>(value));
        else
            return Wide(static_cast<std::uint64_t>(value));
    }
    static mpz_class Wide(std::int64_t value);
    static mpz_class Wide(std::uint64_t value);
    static mpz_class FromDouble(double value);

    mpz_class value_;
};
