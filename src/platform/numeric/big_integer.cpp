/*
 * Converts one arbitrary-precision GMP integer to and from text, doubles, 64-bit integers and a
 * sign-and-words form, and divides it by powers of ten. Values that fit 64 bits mostly go through
 * built-in arithmetic, and longer ones fall through to GMP. The helpers at the top carry the size
 * tests: FitsInt64 must hold before ToInt64 is called, and Low64 reads magnitudes without their
 * sign. The divisions and the digit count share tables of powers, filled once per base and only
 * read afterwards.
 */
#include "platform/numeric/big_integer.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <limits>
#include <ostream>
#include <stdexcept>

namespace {

// Digit counts and cuts at display sizes hit the same few powers every frame.
constexpr std::size_t kCachedPowers = 128;

// Built on the first call for each base, as a function-local static, so the initialisation is
// thread-safe and the returned reference stays valid. Entry i holds Base^i.
template <unsigned long Base>
const std::array<mpz_class, kCachedPowers>& CachedPowers() {
    static const std::array<mpz_class, kCachedPowers> powers = [] {
        std::array<mpz_class, kCachedPowers> table;
        table[0] = 1;
        for (std::size_t i = 1; i < kCachedPowers; ++i) table[i] = table[i - 1] * Base;
        return table;
    }();
    return powers;
}

// Base^n, from the cache when it is there, else built in `scratch`.
template <unsigned long Base>
const mpz_class& Power(std::size_t n, std::optional<mpz_class>& scratch) {
    // The result refers either to the table or to `scratch`, so the caller must keep `scratch`
    // alive for as long as it uses the power.
    if (n < kCachedPowers) return CachedPowers<Base>()[n];
    scratch.emplace();
    mpz_ui_pow_ui(scratch->get_mpz_t(), Base, n);
    return *scratch;
}

__extension__ using Uint128 = unsigned __int128;

// GMP's limbs are 64 bits on 64-bit desktops and 32 on wasm32; nothing below assumes either.
constexpr unsigned kLimbBits = GMP_NUMB_BITS;
static_assert(kLimbBits == 64 || kLimbBits == 32, "expects 32- or 64-bit GMP limbs");
// The code passes values of up to one limb to GMP functions that take unsigned long, and joins
// limbs by shifting whole limb widths; both need the two types to be equally wide with no spare
// bits.
static_assert(sizeof(mp_limb_t) * 8 == kLimbBits && sizeof(unsigned long) == sizeof(mp_limb_t),
              "expects GMP's standard limbs, which are unsigned long");

// Divisions of display-sized values run on the stack.
constexpr std::size_t kStackLimbs = 2048 / kLimbBits;

// Entry n is 10^n. The last, 10^19, is the largest power of ten below 2^64, so a 21st entry would
// overflow.
constexpr std::array<std::uint64_t, 20> kPowersOfTen = [] {
    std::array<std::uint64_t, 20> powers{};
    powers[0] = 1;
    for (std::size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * 10;
    return powers;
}();
// 10^n below this fits one limb, so GMP divides by it in one pass.
constexpr std::size_t kPowersInALimb = kLimbBits == 64 ? 20 : 10;

// The low 64 bits of the magnitude.
std::uint64_t Low64(mpz_srcptr value) {
    // mpz_getlimbn gives 0 for a limb past the end, so zero and values of a single 32-bit limb
    // need no case of their own.
    if constexpr (kLimbBits == 64)
        return mpz_getlimbn(value, 0);
    else
        return std::uint64_t{mpz_getlimbn(value, 0)} | std::uint64_t{mpz_getlimbn(value, 1)} << 32;
}

// Up to 128 bits of limbs, least significant first, as one number.
Uint128 Join128(const mp_limb_t* limbs, std::size_t count) {
    // The limbs must not add up to more than 128 bits, or the top ones are shifted out. A count of
    // 0 gives 0.
    Uint128 value = 0;
    for (std::size_t i = count; i-- > 0;) value = value << kLimbBits | limbs[i];
    return value;
}

bool FitsInt64(const mpz_class& value) {
    if constexpr (sizeof(long) == sizeof(std::int64_t)) {
        return value.fits_slong_p();
    } else {
        // The size is that of the magnitude, and GMP reports 1 bit for zero, which still lands in
        // the fitting range.
        const std::size_t bits = mpz_sizeinbase(value.get_mpz_t(), 2);
        // -2^63 is the one 64-bit magnitude that fits.
        return bits <= 63 || (bits == 64 && value < 0 && mpz_scan1(value.get_mpz_t(), 0) == 63);
    }
}

// Only for values that FitsInt64.
std::int64_t ToInt64(const mpz_class& value) {
    if constexpr (sizeof(long) == sizeof(std::int64_t)) {
        return value.get_si();
    } else {
        // The negation is done unsigned because 2^63 has no positive int64_t: 0 - 2^63 wraps to
        // 2^63 again, and the cast turns that into -2^63.
        const std::uint64_t magnitude = Low64(value.get_mpz_t());
        return static_cast<std::int64_t>(value < 0 ? 0 - magnitude : magnitude);
    }
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::size_t DigitsOf(std::uint64_t magnitude) {
    // bits * log10(2) is the digit count or one short of it.
    const auto estimate = static_cast<std::size_t>(std::bit_width(magnitude) * 1233 >> 12);
    return std::max<std::size_t>(1, estimate + (magnitude >= kPowersOfTen[estimate] ? 1 : 0));
}

// out = floor(in / 10^n); out may be in.
void FloorDivPow10(mpz_class& out, const mpz_class& in, std::size_t n) {
    if (n == 0) {
        if (&out != &in) out = in;
        return;
    }
    // The power must fit unsigned long here, which is why the bound depends on the limb size:
    // 10^19 fits 64 bits, 10^9 fits 32.
    if (n < kPowersInALimb) {
        mpz_fdiv_q_ui(out.get_mpz_t(), in.get_mpz_t(), static_cast<unsigned long>(kPowersOfTen[n]));
        return;
    }
    std::optional<mpz_class> scratch;
    const mpz_srcptr divisor = Power<10>(n, scratch).get_mpz_t();
    // Truncation and floor agree for values of zero and up. Below zero they differ: -15 / 10
    // truncates to -1, but its floor is -2.
    if (in >= 0)
        mpz_tdiv_q(out.get_mpz_t(), in.get_mpz_t(), divisor);
    else
        mpz_fdiv_q(out.get_mpz_t(), in.get_mpz_t(), divisor);
}

// The range is symmetric, -(2^31 - 1) to 2^31 - 1, so -2^31 falls outside it although it fits an
// int32_t.
constexpr std::int64_t kSignOnlyLimit = std::numeric_limits<std::int32_t>::max();

}  // namespace

mpz_class BigInteger::Wide(std::uint64_t value) {
    // Built from two 32-bit halves because unsigned long may hold only 32 bits, and a direct
    // conversion would then lose the upper half.
    mpz_class result(static_cast<unsigned long>(value >> 32));
    result <<= 32;
    result += static_cast<unsigned long>(value & 0xffffffffU);
    return result;
}

mpz_class BigInteger::Wide(std::int64_t value) {
    // Negating as unsigned keeps the lowest int64_t defined, since its magnitude 2^63 does not fit
    // the signed type.
    const auto magnitude =
        value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    mpz_class result = Wide(magnitude);
    if (value < 0) result = -result;
    return result;
}

mpz_class BigInteger::FromDouble(double value) {
    if (!std::isfinite(value)) throw std::overflow_error("a value that is not finite is not an integer");
    return mpz_class(std::trunc(value));
}

// A lone "-", a leading '+' and blanks are all refused; leading zeros are accepted.
std::optional<BigInteger> BigInteger::TryParse(std::string_view text) {
    const bool negative = !text.empty() && text.front() == '-';
    const std::string_view digits = negative ? text.substr(1) : text;
    if (digits.empty()) return std::nullopt;
    for (char c : digits)
        if (!IsDigit(c)) return std::nullopt;

    // Eighteen nines are still below 2^63, so from_chars cannot overflow and its status needs no
    // look. Nineteen digits could exceed the range and take the GMP path.
    if (digits.size() <= 18) {
        std::int64_t small = 0;
        std::from_chars(digits.data(), digits.data() + digits.size(), small);
        return BigInteger(negative ? -small : small);
    }
    BigInteger result;
    // Validated above, so GMP cannot reject it.
    result.value_.set_str(std::string(digits), 10);
    if (negative) result.value_ = -result.value_;
    return result;
}

BigInteger BigInteger::Parse(std::string_view text) {
    auto parsed = TryParse(text);
    if (!parsed) throw std::invalid_argument("\"" + std::string(text) + "\" is not a number");
    return std::move(*parsed);
}

std::string BigInteger::ToString() const {
    if (FitsInt64(value_)) {
        // The longest int64_t text, "-9223372036854775808", has 20 characters, so to_chars cannot
        // run out of room. It writes no terminator, hence the string built from the end pointer.
        std::array<char, 24> buffer{};
        const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), ToInt64(value_)).ptr;
        return std::string(buffer.data(), end);
    }
    return value_.get_str(10);
}

std::size_t BigInteger::DecimalLength() const {
    const mpz_srcptr value = value_.get_mpz_t();
    const std::size_t sign = mpz_sgn(value) < 0 ? 1 : 0;
    // Zero counts as 1 bit for GMP and comes out as one digit, matching its text "0".
    if (mpz_sizeinbase(value, 2) <= 64) return sign + DigitsOf(Low64(value));
    // GMP's estimate is exact or one too high.
    std::size_t digits = mpz_sizeinbase(value, 10);
    std::optional<mpz_class> scratch;
    // A number of d digits is at least 10^(d-1). If GMP says 21 for a 20-digit value, the value is
    // below 10^20 and the count drops to 20. The comparison ignores the sign.
    if (mpz_cmpabs(value, Power<10>(digits - 1, scratch).get_mpz_t()) < 0) --digits;
    return sign + digits;
}

double BigInteger::ToDouble() const {
    const mpz_srcptr value = value_.get_mpz_t();
    const bool negative = mpz_sgn(value) < 0;
    const std::size_t bits = mpz_sizeinbase(value, 2);
    // One word goes through the hardware conversion, which rounds to nearest. Longer values keep
    // their top 64 bits with every dropped bit folded into the lowest one, so that the conversion
    // rounds as if it saw them all.
    std::uint64_t word = Low64(value);
    std::size_t shift = 0;
    // Example: 2^64 + 2^11 + 1 has 65 bits, so shift is 1 and the final 1 is dropped. Without a
    // trace of it, the rest lies exactly halfway between two doubles and would round to even, down
    // to 2^64. The folded bit tips it up to 2^64 + 2^12, the nearest double.
    if (bits > 64) {
        shift = bits - 64;
        mpz_class top;
        mpz_tdiv_q_2exp(top.get_mpz_t(), value, shift);
        word = Low64(top.get_mpz_t());
        // The lowest set bit of a negative value's two's complement is that of its magnitude.
        if (mpz_scan1(value, 0) < shift) word |= 1;
    }
    // Any shift past 4096 overflows to infinity just the same.
    const double result =
        std::ldexp(static_cast<double>(word), static_cast<int>(std::min<std::size_t>(shift, 4096)));
    return negative ? -result : result;
}

// Through double, as the game's runtime converts.
float BigInteger::ToFloat() const {
    return static_cast<float>(ToDouble());
}

std::optional<std::int64_t> BigInteger::TryToInt64() const {
    if (!FitsInt64(value_)) return std::nullopt;
    return ToInt64(value_);
}

BigInteger BigInteger::DivPow10(std::size_t n) const& {
    BigInteger result;
    FloorDivPow10(result.value_, value_, n);
    return result;
}

BigInteger BigInteger::DivPow10(std::size_t n) && {
    // Dividing in place relies on FloorDivPow10 accepting the same object as input and output.
    FloorDivPow10(value_, value_, n);
    return std::move(*this);
}

// |x| / 10^n = (|x| / 2^n) / 5^n: the twos go by a shift, which leaves a smaller division.
std::optional<std::uint64_t> BigInteger::MagnitudeDivPow10(std::size_t n) const {
    // Truncating twice gives the same result as truncating once: for 1999 and n = 2, 1999 >> 2 is
    // 499 and 499 / 25 is 19.
    const mpz_srcptr value = value_.get_mpz_t();
    const std::size_t size = mpz_size(value);
    // Whole limbs are skipped by moving the start pointer and only the rest is shifted. With
    // 64-bit limbs, n = 70 skips one limb and shifts by 6 bits.
    const std::size_t limbShift = n / GMP_NUMB_BITS;
    const unsigned bitShift = static_cast<unsigned>(n % GMP_NUMB_BITS);
    // Nothing would be left after the shift. This also returns for zero, so the limb functions
    // below get at least one limb.
    if (size <= limbShift) return 0;
    std::optional<mpz_class> scratch;
    const mpz_srcptr divisor = Power<5>(n, scratch).get_mpz_t();
    const std::size_t divisorSize = mpz_size(divisor);
    std::size_t shiftedSize = size - limbShift;

    if (shiftedSize <= kStackLimbs && divisorSize <= kStackLimbs) {
        std::array<mp_limb_t, kStackLimbs> shifted;
        std::array<mp_limb_t, kStackLimbs> quotient;
        std::array<mp_limb_t, kStackLimbs> remainder;
        const mp_limb_t* source = mpz_limbs_read(value) + limbShift;
        // mpn_rshift does not accept a shift of 0, so whole-limb shifts are plain copies.
        if (bitShift > 0)
            mpn_rshift(shifted.data(), source, static_cast<mp_size_t>(shiftedSize), bitShift);
        else
            std::copy_n(source, shiftedSize, shifted.data());
        while (shiftedSize > 0 && shifted[shiftedSize - 1] == 0) --shiftedSize;
        // A number with fewer limbs than the divisor is smaller than it. The check also gives
        // mpn_tdiv_qr the order of sizes it requires, and covers a number shifted down to nothing.
        if (shiftedSize < divisorSize) return 0;
        const mp_limb_t* divisorLimbs = mpz_limbs_read(divisor);
        if (shiftedSize * kLimbBits <= 128) {
            // Within 128 bits the compiler's division is much cheaper than GMP's general one.
            const Uint128 result = Join128(shifted.data(), shiftedSize) / Join128(divisorLimbs, divisorSize);
            if (result >> 64 != 0) return std::nullopt;
            return static_cast<std::uint64_t>(result);
        }
        mpn_tdiv_qr(quotient.data(), remainder.data(), 0, shifted.data(), static_cast<mp_size_t>(shiftedSize),
                    divisorLimbs, static_cast<mp_size_t>(divisorSize));
        // The division fills this many quotient limbs, and the top one may be zero. The limbs
        // beyond the first 64 bits must therefore be tested by value, not by count.
        const std::size_t quotientSize = shiftedSize - divisorSize + 1;
        for (std::size_t i = 64 / kLimbBits; i < quotientSize; ++i)
            if (quotient[i] != 0) return std::nullopt;
        return static_cast<std::uint64_t>(
            Join128(quotient.data(), std::min<std::size_t>(quotientSize, 64 / kLimbBits)));
    }
    // Operands too long for the stack arrays take the same two steps on allocated numbers.
    mpz_class quotient = abs(value_);
    mpz_tdiv_q_2exp(quotient.get_mpz_t(), quotient.get_mpz_t(), n);
    mpz_tdiv_q(quotient.get_mpz_t(), quotient.get_mpz_t(), divisor);
    if (mpz_sizeinbase(quotient.get_mpz_t(), 2) > 64) return std::nullopt;
    return Low64(quotient.get_mpz_t());
}

BigInteger::SignBits BigInteger::ToSignBits() const {
    SignBits form;
    if (FitsInt64(value_)) {
        const std::int64_t small = ToInt64(value_);
        if (small >= -kSignOnlyLimit && small <= kSignOnlyLimit) {
            form.sign = static_cast<std::int32_t>(small);
            return form;
        }
    }
    form.sign = value_ < 0 ? -1 : 1;
    // Rounds up to whole words: 2^31 has 32 bits and needs one, 2^32 has 33 and needs two.
    const std::size_t words = (mpz_sizeinbase(value_.get_mpz_t(), 2) + 31) / 32;
    std::vector<std::uint32_t> bits(words);
    std::size_t written = 0;
    // mpz_export writes the magnitude only, so the sign has to travel in `form.sign`.
    mpz_export(bits.data(), &written, -1, sizeof(std::uint32_t), 0, 0, value_.get_mpz_t());
    bits.resize(written);
    form.bits = std::move(bits);
    return form;
}

// Accepts just the forms ToSignBits produces, so that each value has a single representation and
// equal values have equal forms.
BigInteger BigInteger::FromSignBits(const SignBits& form) {
    if (!form.bits) {
        // ToSignBits writes -2^31 as sign -1 with the one word 2147483648, so the bare sign would
        // be a second form of the same value.
        if (form.sign == std::numeric_limits<std::int32_t>::min())
            throw std::invalid_argument("big integer sign -2147483648 needs its magnitude in words");
        return BigInteger(form.sign);
    }
    const std::vector<std::uint32_t>& bits = *form.bits;
    if (form.sign != 1 && form.sign != -1)
        throw std::invalid_argument("big integer with words has sign " + std::to_string(form.sign));
    if (bits.empty()) throw std::invalid_argument("big integer has an empty word array");
    // A zero top word would add length without changing the value, giving a second form for it.
    if (bits.back() == 0) throw std::invalid_argument("big integer has a zero top word");
    if (bits.size() == 1 && bits[0] <= static_cast<std::uint32_t>(kSignOnlyLimit))
        throw std::invalid_argument("big integer " + std::to_string(bits[0]) + " belongs in the sign alone");
    BigInteger result;
    mpz_import(result.value_.get_mpz_t(), bits.size(), -1, sizeof(std::uint32_t), 0, 0, bits.data());
    if (form.sign < 0) result.value_ = -result.value_;
    return result;
}

std::ostream& operator<<(std::ostream& out, const BigInteger& value) {
    // The number goes out as a finished string: a field width applies to the whole text, while
    // number flags such as hex have no effect.
    return out << value.ToString();
}
