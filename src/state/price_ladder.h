// The price of a unit bought with red diamonds or fragments, by how many were bought before.
#pragma once

#include "platform/numeric/big_integer.h"

BigInteger LadderPrice(const BigInteger& count);
