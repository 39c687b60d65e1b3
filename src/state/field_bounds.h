// The bounds that saved members declare beside them in their field lists (field_list.h): what values
// the game can use. A read of any other value is an error, as for a file that does not decode.
#pragma once

#include <array>
#include <cstddef>

#include "platform/numeric/big_integer.h"

namespace fields {

// A number from min to max, both included; NaN and the infinities are never inside.
template <class T>
struct Between {
    T min;
    T max;
    constexpr bool Holds(T value) const { return value >= min && value <= max; }
};
template <class T>
Between(T, T) -> Between<T>;

// A count from min up to another member of the same record (which has a bound of its own).
template <class R>
struct UpTo {
    int min;
    int R::*max;
    constexpr bool Holds(const R& record, int value) const { return value >= min && value <= record.*max; }
};

// An amount: not negative, and of at most maxDigits decimal digits, far below the most a file can
// hold, so that the game can add to it and still save it.
struct Amount {
    std::size_t maxDigits = 1000;
    bool Holds(const BigInteger& value) const {
        return value.Sign() >= 0 && value.DecimalLength() <= maxDigits;
    }
};

// An amount that, in the rows of the listed kinds, is a percentage bonus: there it is also at most
// the largest bonus that the bonus arithmetic takes.
template <std::size_t N>
struct BonusAmount {
    std::array<int, N> percentKinds;
    int maxBonus = 3'276'799;
    template <class R>
    bool Holds(const R& row, const BigInteger& value) const {
        if (!Amount{}.Holds(value)) return false;
        for (const int kind : percentKinds)
            if (row.Kind == kind && value > maxBonus) return false;
        return true;
    }
};

// The kind or rank of a list row, which the list holds in order: row i is of kind i.
struct RowIndex {
    template <class R>
    constexpr bool Holds(const R& /*row*/, int value, std::size_t row) const {
        return value >= 0 && static_cast<std::size_t>(value) == row;
    }
};

}  // namespace fields
