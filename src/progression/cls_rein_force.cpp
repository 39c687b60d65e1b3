/*
 * A row sells one kind of lasting upgrade. Its level, bonus and price live in the owner's list,
 * while cells, pool size, wait time and creation rank change the shared waiting-pool record
 * PlayWaitNemoInfo. Buy reloads the entry, checks limit and purse, applies the effect, works out
 * the next price, stores the entry, pays and saves. The display then follows from both the entry
 * and the pool.
 */
#include "progression/cls_rein_force.h"

#include <string>

#include "board/battle_manager.h"
#include "combat/nemo_create_manager.h"
#include "persistence/file_save_load.h"
#include "platform/engine/scene.h"
#include "platform/text/number_format.h"
#include "progression/cls_rein_force_cteate.h"
#include "progression/panel_rows.h"
#include "progression/purse.h"
#include "progression/reinforce_prices.h"
#include "state/cls_com_fun.h"
#include "state/cls_data.h"
#include "state/guard.h"
#include "state/lang_text.h"
#include "state/saturating.h"

namespace {

// Entry numbers of the LangText table; the value texts below are put together from these pieces.
enum Text {
    kAttackText = 39,
    kEarningText = 41,
    kBarracksText = 42,
    kMaxWaiterText = 43,
    kWaitTimeText = 44,
    kPlusText = 46,
    kMinusText = 47,
    kMayIncreaseText = 49,
    kCreationRankText = 50,
    kHighestLevelText = 54,
};

constexpr int kMaxWaitLevel = 25;   // maxed above it: 2 s
constexpr int kMaxCellsLevel = 23;  // maxed above it: 40 open cells
// Reached at 15 itself, whereas the two limits above must be exceeded.
constexpr int kMaxRankLevel = 15;

std::vector<ClsReinForceCteate::struReinForceList>& List() {
    return Required<ClsReinForceCteate>("ClsReinForceCteate").LstReinForceData;
}

std::string CreationRankText(int rank) {
    return LangText(kCreationRankText) + " " + text::FormatNumber(static_cast<std::int64_t>(rank), "#,##0") +
           " " + LangText(kMayIncreaseText);
}

}  // namespace

// Depends on idx_ from SetReinForce; at() throws if the index lies outside the list.
void ClsReinForce::Load() {
    const auto& entry = List().at(static_cast<std::size_t>(idx_));
    NKind = entry.Kind;
    NLevel = entry.Level;
    NValue = entry.Value;
    NCondKind = entry.CondKind;
    NCond = entry.Cond;
}

void ClsReinForce::SetReinForce(int idx) {
    GuardText("ClsReinForce:: Error=", [&] {
        idx_ = idx;
        Load();
        ShowValue();
        Show(LblLevel, std::to_string(NLevel));
        Show(LblRestTime, "");
        Show(LblCond, ClsComFun::BigIntDisplay(NCond));
        // Has to come last, because for a finished upgrade it overwrites the price and, for the
        // creation rank, the value shown above.
        MaxCal();
    });
}

// Mixes two sources: the bonus percentages come from the row's copy, the wait time and creation
// rank from the shared pool. Buy must therefore apply the effect before calling this.
void ClsReinForce::ShowValue() {
    const auto& pool = ClsData::PlayWaitNemoInfo;
    std::string value;
    const char* image = "";
    switch (NKind) {
        case reinforce::kAttack:
            value =
                LangText(kAttackText) + " " + ClsComFun::BigIntDisplay(NValue) + "% " + LangText(kPlusText);
            image = "ReinForceAttact";
            break;
        case reinforce::kMoney:
            value =
                LangText(kEarningText) + " " + ClsComFun::BigIntDisplay(NValue) + "% " + LangText(kPlusText);
            image = "icon_theme5_117";
            break;
        case reinforce::kOpenCells:
            value = LangText(kBarracksText) + "  1  " + LangText(kPlusText);
            image = "icon_theme5_1";
            break;
        case reinforce::kPoolCapacity:
            value = LangText(kMaxWaiterText) + "  1  " + LangText(kPlusText);
            image = "ReinForceMan";
            break;
        case reinforce::kWaitTime:
            value = LangText(kWaitTimeText) + " " + text::FormatNumber(DWait, "0.0") + " " +
                    LangText(kMinusText) + "(" + text::FormatNumber(pool.G_WaitTime, "0.0") + ")";
            image = "icon_theme5_94";
            break;
        case reinforce::kCreationRank:
            // Names the rank the next purchase would give: with a count of 3 the text says 4.
            value = CreationRankText(pool.G_NemoCreateUPCount + 1);
            image = "ReinForceRank";
            break;
        default:
            break;
    }
    // An unknown kind gets here with an empty text and image, which clears what the row showed
    // before.
    Show(LblValue, std::move(value));
    if (SprReinforceKindImage != nullptr) SprReinforceKindImage->imageName = image;
}

// Judged by level alone: the creation rank ends at level 15, the wait time at 26 and the open
// cells at 24. Attack, money and pool capacity have no last level here.
bool ClsReinForce::IsMax() const {
    return (NKind == reinforce::kCreationRank && NLevel >= kMaxRankLevel) ||
           (NKind == reinforce::kWaitTime && NLevel > kMaxWaitLevel) ||
           (NKind == reinforce::kOpenCells && NLevel > kMaxCellsLevel);
}

const char* ClsReinForce::ButtonImage() const {
    if (IsMax()) return "Max07";
    return NCond > ClsData::PlayGameInfo.G_Money ? "UP04" : "UP07";
}

// Does nothing below the last level, so it can be called after every change of the labels.
void ClsReinForce::MaxCal() {
    GuardText("ClsReinForce::MaxCal Error=", [&] {
        if (!IsMax()) return;
        if (_spr != nullptr) _spr->imageName = "Max07";
        Show(LblCond, LangText(kHighestLevelText));
        // At the end there is no next rank to offer, so the count already reached is shown without
        // the 1 that ShowValue adds.
        if (NKind == reinforce::kCreationRank)
            Show(LblValue, CreationRankText(ClsData::PlayWaitNemoInfo.G_NemoCreateUPCount));
    });
}

// Tests the pool's real values where IsMax tests the level. It is more than a question: a value
// past its limit is set back to the limit, so a wait time of 1.5 becomes 2, and the purchase is
// refused.
bool ClsReinForce::CheckCond1() {
    auto& pool = ClsData::PlayWaitNemoInfo;
    if (NKind == reinforce::kCreationRank && pool.G_NemoCreateUPCount >= ClsData::G_NemoCreateUPCountMax) {
        pool.G_NemoCreateUPCount = ClsData::G_NemoCreateUPCountMax;
        return false;
    }
    if (NKind == reinforce::kWaitTime && pool.G_WaitTime <= 2) {
        pool.G_WaitTime = 2;
        return false;
    }
    if (NKind == reinforce::kOpenCells && pool.G_NemoTrainingCount >= ClsData::G_NemoTrainingCountMax) {
        pool.G_NemoTrainingCount = ClsData::G_NemoTrainingCountMax;
        return false;
    }
    // Reached only when no limit applies; from here the purse alone decides.
    return Quietly([&] { return purse::CanPay(NCondKind, NCond); });
}

// Buy passes the price it kept, since NCond already holds the next one by then.
void ClsReinForce::UPReinForceCal(const BigInteger& NCondBef) {
    Guard("ClsReinForce", "UPReinForceCal", [&] { purse::Pay(NCondKind, NCondBef); });
}

// Follows from the level and not from the previous price, so NLevel must be raised before this is
// called.
BigInteger ClsReinForce::GetKine9Cond() const {
    return reinforce::CreationRankPrice(NLevel);
}

void ClsReinForce::OnClick(const engine::GameObject& tapped) {
    if (tapped.Name() != "SprReinforce") return;
    Guard("ClsReinForce", "OnClick", [&] { Buy(); });
}

void ClsReinForce::Buy() {
    // The owner's list may have been replaced since the row was shown (a cloud load).
    Load();
    // Refuses unknown kinds before anything is charged, and a level that can no longer be counted
    // up.
    if (NKind < 0 || NKind >= reinforce::kKinds || AtLimit(NLevel)) return;
    if (!CheckCond1()) return;
    ++NLevel;
    // Only the two percentage bonuses grow in the entry itself; the other kinds have their effect
    // in the pool.
    if (NKind == reinforce::kAttack || NKind == reinforce::kMoney) NValue += 1;
    // Needs the raised level, from which the wait time is worked out, and must precede ShowValue,
    // which reads the pool.
    ApplyEffect();
    // Kept before the next line replaces NCond; otherwise the player would be charged the price of
    // the following level.
    const BigInteger paid = NCond;
    NCond = NextPrice();
    ShowValue();
    Show(LblLevel, std::to_string(NLevel));
    Show(LblCond, ClsComFun::BigIntDisplay(NCond));
    // Filled by position, and stored before the list is saved below.
    List().at(static_cast<std::size_t>(idx_)) = {NKind, NLevel, NValue, NCondKind, NCond};
    UPReinForceCal(paid);
    // Runs after the labels were written above, so that the highest-level text replaces the new
    // price.
    MaxCal();
    Files().WriteFileReinForce();
    // The purse too, so that a crash now cannot give the upgrade for free.
    Files().WriteFileGame();
    // Only the attack bonus has to be handed to a running battle here.
    if (NKind == reinforce::kAttack && BattleManager::instance != nullptr)
        BattleManager::instance->SetNemoAttack();
    if (_spr != nullptr) _spr->imageName = ButtonImage();
}

// Changes the pool and saves it in its own file, apart from the list and the purse that Buy saves.
// Attack and money have nothing to do here.
void ClsReinForce::ApplyEffect() {
    auto& pool = ClsData::PlayWaitNemoInfo;
    switch (NKind) {
        case reinforce::kOpenCells:
            pool.G_NemoTrainingCount += 1;
            // A second stop behind CheckCond1: past the limit the count is set back and no tile is
            // added.
            if (pool.G_NemoTrainingCount > ClsData::G_NemoTrainingCountMax) {
                pool.G_NemoTrainingCount = ClsData::G_NemoTrainingCountMax;
                return;
            }
            Files().WriteFileWaitNemo();
            // The tile index counts from 0, so it is one less than the new count: opening the 21st
            // cell adds tile 20. Without a creation manager only the count is kept.
            if (NemoCreateManager::instance != nullptr)
                NemoCreateManager::instance->AddBaseTile(pool.G_NemoTrainingCount - 1);
            return;
        case reinforce::kPoolCapacity:
            // The pool has no upper limit of its own, so the addition must not run past the
            // integer's range.
            pool.G_NemoWaitTotCount = SaturatingAdd(pool.G_NemoWaitTotCount, 1);
            Files().WriteFileWaitNemo();
            return;
        case reinforce::kWaitTime:
            // The entry's value has no use for this kind; the time in force is kept in the pool.
            NValue = 0;
            // Worked out afresh from the level instead of subtracting a step, so rounding errors
            // do not add up over many purchases.
            pool.G_WaitTime = reinforce::WaitTimeForLevel(NLevel);
            Files().WriteFileWaitNemo();
            return;
        case reinforce::kCreationRank:
            pool.G_NemoCreateUPCount += 1;
            Files().WriteFileWaitNemo();
            return;
        default:
            return;
    }
}

// Called after NLevel was raised and while NCond still holds the price just agreed, from which
// most kinds grow the next one.
BigInteger ClsReinForce::NextPrice() const {
    switch (NKind) {
        case reinforce::kOpenCells:
        case reinforce::kPoolCapacity:
        case reinforce::kWaitTime:
            return ClsComFun::GetBIntJ(NCond, 4, "1", true);
        case reinforce::kCreationRank:
            return GetKine9Cond();
        case reinforce::kAttack:
        case reinforce::kMoney:
            // Growth by level applies only to a bonus priced in currency 1; with another currency
            // the case falls through to the fixed growth below.
            if (NCondKind == 1) return ClsComFun::GetBIntI(NCond, reinforce::BonusPriceGrowth(NLevel), true);
            [[fallthrough]];
        default:
            return ClsComFun::GetBIntI(NCond, "1", true);
    }
}

// Repeats only the image choice, from the row's loaded price and level; the labels change through
// SetReinForce and Buy.
void ClsReinForce::StartCheckBtn() {
    checkBtn_.Start(*this, [this] {
        if (_spr != nullptr) _spr->imageName = ButtonImage();
    });
}
