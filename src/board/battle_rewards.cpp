/*
 * Computes the reward amounts from the best floor. Money starts from the life tables that the
 * waves use, takes the bonus P and is then multiplied by a factor for the floor's band. Diamonds
 * start from a multiple of the floor number itself, and fragments get the same amount.
 */
#include <string>

#include "board/battle_manager.h"
#include "progression/cls_item_create.h"
#include "progression/cls_rein_force_cteate.h"
#include "state/cls_com_fun.h"
#include "state/cls_data.h"

namespace {

struct SlotFactors {
    int diamonds;  // multiplier of the best floor
    int money;     // factor of the floor base
};

SlotFactors FactorsFor(int f) {
    // The limits are exclusive: floor 999 still gets 9 and 1200, while floor 1000 gets 10 and
    // 1300.
    if (f < 1000) return {9, 1200};
    if (f < 2000) return {10, 1300};
    if (f < 3000) return {11, 1500};
    if (f < 4000) return {12, 1800};
    if (f < 5000) return {15, 2200};
    if (f < 6000) return {19, 2700};
    if (f < 7000) return {25, 3600};
    if (f < 8000) return {31, 4500};
    if (f < 9000) return {38, 5500};
    if (f < 10000) return {48, 6600};
    return {60, 8000};
}

BigInteger FloorBase(int f) {
    const std::string text = std::to_string(f);
    const auto n = text.size();
    auto d = [&](std::size_t i) { return text[i] - '0'; };
    // The digits after the first, read as a number; leading zeros drop out, so 2050 gives 50.
    const BigInteger rest = n > 1 ? BigInteger::Parse(text.substr(1)) : BigInteger(0);
    switch (n) {
        case 1:
            return BattleManager::GetEnemyLife6(f);
        case 2:
            // Floor 57 gives 31 + 850 = 881.
            return BattleManager::GetEnemyLife6(d(1)) + BattleManager::GetEnemyLife5(d(0));
        case 3:
            return BattleManager::GetEnemyLife4(d(0)) * (BigInteger(100) + rest);
        case 4:
            // The first digit picks the table entry and the rest scales it: floor 2050 gives
            // 4950000 * (1000 + 50) = 5197500000.
            return BattleManager::GetEnemyLife3(d(0)) * (BigInteger(1000) + rest);
        case 5:
            return BattleManager::GetEnemyLife2(d(0)) * BigInteger(1000) * (BigInteger(10000) + rest);
        case 6:
            return BattleManager::GetEnemyLife1(d(0)) * BigInteger(1000000000) * (BigInteger(100000) + rest);
        default:
            return BigInteger(0);
    }
}

}  // namespace

void BattleManager::GetAdMoney() {
    const int f = ClsData::PlayBattleInfo.G_MaxFloor;
    const BigInteger P = ClsItemCreate::instance->LstItemData.at(1).Value +
                         ClsReinForceCteate::instance->LstReinForceData.at(1).Value;
    const SlotFactors factors = FactorsFor(f);
    // The diamond product is a 32-bit one, as the amounts have always been computed.
    const auto product = static_cast<std::int32_t>(static_cast<std::uint32_t>(f) *
                                                   static_cast<std::uint32_t>(factors.diamonds));
    BigInteger money = ClsComFun::GetBIntBonus(FloorBase(f), P, true) * BigInteger(factors.money);
    BigInteger diamonds = ClsComFun::GetBIntBonus(BigInteger(product), P, true);
    // The minimums apply after bonus and factor, so low floors still pay something. Floor 10 gives
    // 10 * 9 = 90 diamonds before the bonus, and the result is lifted to 100 if it is still short.
    if (money < 100000) money = BigInteger(100000);
    if (diamonds < 100) diamonds = BigInteger(100);
    ClsData::G_ADMoney = money;
    ClsData::G_ADRedDia = diamonds;
    ClsData::G_ADFrag = diamonds;
}
