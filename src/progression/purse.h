// The three purses by currency code: 1 money, 2 red diamonds, 3 fragments; any other code is free.
#pragma once

#include "platform/numeric/big_integer.h"

namespace purse {

// The purse of a currency code, or none for a free code.
BigInteger* Of(int condKind);
bool CanPay(int condKind, const BigInteger& price);
// A price above the purse empties it.
void Pay(int condKind, const BigInteger& price);

}  // namespace purse
