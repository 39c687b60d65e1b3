/*
 * Reads and charges the purse behind a currency code; the check and the payment share one lookup,
 * so a code without a purse is affordable and costs nothing.
 */
#include "progression/purse.h"

#include "state/cls_data.h"

namespace purse {

BigInteger* Of(int condKind) {
    auto& game = ClsData::PlayGameInfo;
    switch (condKind) {
        case 1:
            return &game.G_Money;
        case 2:
            return &game.G_RedDia;
        case 3:
            return &game.G_Fragment;
        default:
            return nullptr;
    }
}

bool CanPay(int condKind, const BigInteger& price) {
    const BigInteger* held = Of(condKind);
    return held == nullptr || price <= *held;
}

void Pay(int condKind, const BigInteger& price) {
    BigInteger* held = Of(condKind);
    if (held == nullptr) return;
    // Stopping at 0 keeps a purse from going negative when CanPay was not asked first.
    if (price > *held) {
        *held = 0;
    } else {
        *held -= price;
    }
}

}  // namespace purse
