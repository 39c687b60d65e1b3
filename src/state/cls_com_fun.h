// The game's number operations: percentage growth of big integers, short number forms, time texts.
#pragma once

#include <concepts>
#include <limits>
#include <string>
#include <string_view>

#include "platform/engine/manager.h"
#include "platform/numeric/big_integer.h"

// Holds no state, so its operations are class-wide; the scene still keeps one manager of it.
class ClsComFun : public engine::Manager<ClsComFun> {
  public:
    // percentage growth; each returns b1 unchanged when `a` is not a number
    // b1 +/- max(1, b1 * a / 10^len(a)); "99" is 99 %, "045" is 4.5 %.
    static BigInteger GetBIntI(const BigInteger& b1, std::string_view a, bool plusFlag);
    // Plus: b1 * (fn + 1) + b1 * a / 10^len(a). Minus: as GetBIntI, fn ignored.
    static BigInteger GetBIntJ(const BigInteger& b1, int fn, std::string_view a, bool plusFlag);
    // x raised by P percent the way every caller does it: from 100 % on through GetBIntJ with P's
    // hundreds converted to Hundreds, below through GetBIntI with P written "00" (so 0 % adds 1).
    // Throws std::overflow_error when the hundreds do not fit Hundreds.
    template <std::signed_integral Hundreds = int>
    static BigInteger GetBIntBonus(const BigInteger& x, const BigInteger& P, bool plusFlag) {
        static_assert(sizeof(Hundreds) <= sizeof(int), "GetBIntJ takes the hundreds as an int");
        return BonusWithin(x, P, plusFlag, std::numeric_limits<Hundreds>::min(),
                           std::numeric_limits<Hundreds>::max());
    }

    // short forms, letters A to M per three digits cut; each returns "" on failure
    static std::string BigIntDisplay(const BigInteger& BI);   // up to six digits: 1234567 -> 1,234A
    static std::string BigIntDisplay3(const BigInteger& BI);  // up to three digits: 1234 -> 1A

    // A remaining time in seconds: 45S, 1M 15S, 1H 0M, 1D 1H, or 0; "" on failure.
    static std::string Timedisplay(float time);

  private:
    static BigInteger BonusWithin(const BigInteger& x, const BigInteger& P, bool plusFlag, long lowest,
                                  long highest);
};
