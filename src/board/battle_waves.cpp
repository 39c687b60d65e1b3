/*
 * Sets up a wave, releases its enemies and computes its reward. BattleStart resets the counters,
 * has InitEnemy give lives to the pool through WaveLives, and starts EnemyActivate, which releases
 * living enemies from the highest pool index down. The pool is made once by CreateUnitEnemy and
 * reused for each wave. EnemyCount is shared with the code that ends waves, so slots without life
 * must be taken off it for the wave to finish.
 */
#include <array>
#include <string>

#include "board/battle_manager.h"
#include "combat/enemy_test2.h"
#include "platform/engine/scene.h"
#include "platform/text/number_format.h"
#include "progression/cls_item_create.h"
#include "progression/cls_rein_force_cteate.h"
#include "shell/cls_popup_mgr.h"
#include "state/cls_com_fun.h"
#include "state/cls_data.h"
#include "state/guard.h"

namespace {

using Digits = std::array<const char*, 10>;

BigInteger FromTable(const Digits& table, int idx) {
    // Limits the index to the table: negative values read entry 0 and anything above 8 reads entry
    // 9.
    const int digit = idx > 8 ? 9 : (idx < 0 ? 0 : idx);
    return BigInteger::Parse(table[static_cast<std::size_t>(digit)]);
}

// Builds the power as a BigInteger because the largest used here, 10 to the 16th, does not fit an
// int.
BigInteger Pow10(int n) {
    BigInteger value(1);
    for (int i = 0; i < n; ++i) value *= 10;
    return value;
}

float WaveRate(int f) {
    if (f < 1000) return 0.15f;
    if (f < 2000) return 0.14f;
    if (f < 3000) return 0.135f;
    if (f < 4000) return 0.13f;
    if (f < 5000) return 0.125f;
    if (f < 6000) return 0.12f;
    if (f < 7000) return 0.15f;
    if (f < 8000) return 0.1f;
    if (f < 9000) return 0.09f;
    if (f < 10000) return 0.08f;
    if (f < 15000) return 0.075f;
    return 0.07f;
}

}  // namespace

// Looked up by the first digit of a six-digit floor.
BigInteger BattleManager::GetEnemyLife1(int idx_) {
    static const Digits table{"0",
                              "9900000000000",
                              "99000000000000",
                              "990000000000000",
                              "9900000000000000",
                              "99000000000000000",
                              "990000000000000000",
                              "990000000000000000",
                              "990000000000000000",
                              "99000000000000000"};
    return FromTable(table, idx_);
}

// Looked up by the first digit of a five-digit floor. The entries are text because the last one is
// too large for a signed 64-bit integer.
BigInteger BattleManager::GetEnemyLife2(int idx_) {
    static const Digits table{"0",
                              "99000000000",
                              "990000000000",
                              "9900000000000",
                              "99000000000000",
                              "990000000000000",
                              "9900000000000000",
                              "99000000000000000",
                              "990000000000000000",
                              "9900000000000000000"};
    return FromTable(table, idx_);
}

// Looked up by the first digit of a four-digit floor.
BigInteger BattleManager::GetEnemyLife3(int idx_) {
    static const Digits table{"0",          "450000",      "4950000",      "54450000",      "598950000",
                              "6588450000", "72472950000", "797202450000", "9770000000000", "98500000000000"};
    return FromTable(table, idx_);
}

// Looked up by the first digit of a three-digit floor.
BigInteger BattleManager::GetEnemyLife4(int idx_) {
    static const Digits table{"0",     "220",   "660",    "2000",   "6000",
                              "18000", "55000", "170000", "500000", "1500000"};
    return FromTable(table, idx_);
}

// Looked up by the tens digit of a two-digit floor.
BigInteger BattleManager::GetEnemyLife5(int idx_) {
    static const Digits table{"0", "50", "100", "210", "420", "850", "1700", "3750", "7500", "15000"};
    return FromTable(table, idx_);
}

// Looked up by the whole of a one-digit floor or the last digit of a two-digit one.
BigInteger BattleManager::GetEnemyLife6(int idx_) {
    static const Digits table{"0", "10", "12", "14", "18", "22", "28", "31", "36", "40"};
    return FromTable(table, idx_);
}

// The number of digits chooses both the formula and the size of the wave, from 3 enemies up to 10.
// The pool must hold at least that many, since InitEnemy gives each life to the slot of the same
// index.
std::vector<BigInteger> BattleManager::WaveLives(int floor) {
    const std::string text = std::to_string(floor);
    const int n = static_cast<int>(text.size());
    auto d = [&](int i) { return text[static_cast<std::size_t>(i)] - '0'; };
    auto big = [](int v) { return BigInteger(v); };
    std::vector<BigInteger> lives;
    switch (n) {
        case 1:
            for (int k = 0; k < 3; ++k) lives.push_back(GetEnemyLife6(floor));
            break;
        case 2:
            // Lives rise with the index: floor 57 gives 31 + 850 * (k + 1), so 881, 1731, 2581 and
            // 3431. As release starts at the highest index, the strongest comes first.
            for (int k = 0; k < 4; ++k)
                lives.push_back(GetEnemyLife6(d(1)) + GetEnemyLife5(d(0)) * big(k + 1));
            break;
        case 3:
            // From here on lives fall with the index, so the weakest enemy comes first. Floor 234
            // gives 660 * 345 = 227700 at index 0 and 660 * 145 = 95700 at index 5. Adding 1 to
            // the digits keeps a 0 from cancelling its term.
            for (int k = 0; k < 6; ++k)
                lives.push_back(GetEnemyLife4(d(0)) * big(100 + 10 * (d(1) + 1) * (6 - k) + (d(2) + 1)));
            break;
        case 4: {
            // Floor 5000 still has 7 enemies and 5001 has 8. For the eighth, the factor 7 - k is 0
            // and that term drops out. Floor 2050 gives 4950000 * 1761 = 8716950000 at index 0.
            const int count = floor > 5000 ? 8 : 7;
            for (int k = 0; k < count; ++k)
                lives.push_back(GetEnemyLife3(d(0)) * big(1000 * (d(1) + 1) + 100 * (d(1) + 1) * (7 - k) +
                                                          10 * (d(2) + 1) + (d(3) + 1)));
            break;
        }
        case 5:
            // Same pattern with larger powers; the term that depends on k reaches 0 for the last
            // enemy.
            for (int k = 0; k < 9; ++k)
                lives.push_back(GetEnemyLife2(d(0)) *
                                (Pow10(7) * big(d(1) + 1) + Pow10(6) * big((d(1) + 1) * (8 - k)) +
                                 Pow10(5) * big(d(2) + 1) + Pow10(4) * big(d(3) + 1) +
                                 Pow10(3) * big(d(4) + 1)));
            break;
        case 6:
            for (int k = 0; k < 10; ++k)
                lives.push_back(GetEnemyLife1(d(0)) *
                                (Pow10(16) * big(d(1) + 1) + Pow10(15) * big((d(1) + 1) * (9 - k)) +
                                 Pow10(14) * big(d(2) + 1) + Pow10(13) * big(d(3) + 1) +
                                 Pow10(12) * big(d(4) + 1) + Pow10(11) * big(d(5) + 1)));
            break;
        default:
            break;
    }
    return lives;
}

void BattleManager::CreateUnitEnemy() {
    GuardText("BattleManager::CreateUnitEnemy Error=", [&] {
        // Must run while EnemyCount still holds the pool size, because play later counts it down
        // and BattleStart sets it again.
        for (int i = 0; i < EnemyCount; ++i) {
            auto& enemy = engine::Instantiate(unitEnemy, GetScene(), &Object(), [&](engine::GameObject& e) {
                e.localScale = {0.8f, 0.8f, e.localScale.z};
                e.SetName("EnemyUnit" + text::FormatNumber(static_cast<std::int64_t>(i), "00"));
                e.localPosition = EnemyCreatePos;
            });
            enemieScript.push_back(enemy.GetBehaviour<EnemyTest2>());
        }
    });
}

void BattleManager::BattleStart() {
    Guard("BattleManager", "BattleStart", [&] {
        // Starts from the configured count, not the size of this wave; EnemyActivate subtracts the
        // slots that turn out to have no life.
        EnemyCount = ClsData::G_BattleEnemyCount;
        ClsData::G_BattleEnemyCountCurr = ClsData::G_BattleEnemyCount;
        LblBattleCurrFloor->text = std::to_string(ClsData::PlayBattleInfo.G_CurrFloor);
        LblBattleMaxFloor->text = "Best: " + std::to_string(ClsData::PlayBattleInfo.G_MaxFloor);
        ClsPopupMgr::instance->StartWaveMsg();
        UnitSettingNemoInitCoolTime();
        // Lives must be set before the release routine reads them, and IsEnemyActive must be true
        // before it starts, because its loop tests that flag first.
        InitEnemy();
        IsEnemyActive = true;
        enemyCurrIdx = EnemyCount - 1;
        // A release routine left over from a wave ended early must not release into this one.
        StopRoutine(releaseRoutine_);
        releaseRoutine_ = StartRoutine(EnemyActivate(), "EnemyActivate");
        ClsData::G_BattleFlag = true;
    });
}

void BattleManager::InitEnemy() {
    GuardText("BattleManager::UnitSettingEnemy Error=", [&] {
        const int floor = ClsData::PlayBattleInfo.G_CurrFloor;
        // Icons cycle through 25 images, each one further than its neighbour: on floor 24 the
        // first shows Mon24 and the second Mon00.
        for (std::size_t i = 0; i < SprEnemyIcon.size(); ++i)
            SprEnemyIcon[i]->imageName =
                "Mon" + text::FormatNumber((static_cast<std::int64_t>(i) + floor) % 25, "00");
        const auto lives = WaveLives(floor);
        for (std::size_t k = 0; k < lives.size(); ++k)
            enemieScript.at(k)->SetEnemy(floor, lives[k], EnemyCreatePos);
    });
}

// Releases one enemy every two seconds and ends after index 0. While the battle flag is off it
// keeps waiting without releasing.
engine::Routine BattleManager::EnemyActivate() {
    while (IsEnemyActive) {
        co_await engine::WaitSeconds(2.0);
        if (!ClsData::G_BattleFlag) continue;
        if (enemyCurrIdx < 0) {
            IsEnemyActive = false;
            continue;
        }
        ClsData::G_BattleEnemyCountCurr = enemyCurrIdx;
        bool ranOut = false;
        // Skips slots without life and takes them off EnemyCount, or DestoryEnemy would never
        // count down to zero. With 10 slots and a wave of six, indices 9 to 6 are passed over and
        // the count drops to 6.
        while (enemieScript.at(static_cast<std::size_t>(enemyCurrIdx))->NLife <= 0) {
            enemyCurrIdx -= 1;
            EnemyCount -= 1;
            if (enemyCurrIdx < 0) {
                ranOut = true;
                break;
            }
        }
        // No index is left to release. The check ends the wave only if EnemyCount has reached
        // zero; otherwise the enemies still on the field end it through DestoryEnemy.
        if (ranOut) {
            DestoryEnemyCheck();
            IsEnemyActive = false;
            co_return;
        }
        enemieScript[static_cast<std::size_t>(enemyCurrIdx)]->SetEnemyActive(true);
        enemyCurrIdx -= 1;
        if (enemyCurrIdx < 0) {
            IsEnemyActive = false;
            co_return;
        }
    }
}

void BattleManager::CalWaveDia() {
    const BigInteger P = ClsItemCreate::instance->LstItemData.at(1).Value +
                         ClsReinForceCteate::instance->LstReinForceData.at(1).Value;
    const int f = ClsData::PlayBattleInfo.G_CurrFloor;
    // Floor 500 gives 0.15 * 500, about 75, before the bonus. The final amount is credited in full
    // to both fragments and red diamonds.
    const float base = WaveRate(f) * static_cast<float>(f);
    const BigInteger amount = ClsComFun::GetBIntBonus(BigInteger(base), P, true);
    ClsData::PlayGameInfo.G_Fragment += amount;
    ClsData::PlayGameInfo.G_RedDia += amount;
}
