/*
 * A row works on its own copy of one entry in the list that ClsItemCreate holds. SetItem copies
 * the entry and fills the labels, and StartCheckBtn keeps the button image up to date. A tap leads
 * to Buy, which reloads the entry, raises the copy, writes it back to the list, takes the price
 * and saves. Offline income and the battle are told last, because they depend on the new entry.
 */
#include "progression/cls_item.h"

#include <algorithm>

#include "board/battle_manager.h"
#include "persistence/file_save_load.h"
#include "platform/text/number_format.h"
#include "progression/cls_item_create.h"
#include "progression/item_growth.h"
#include "progression/panel_rows.h"
#include "progression/purse.h"
#include "state/cls_com_fun.h"
#include "state/cls_data.h"
#include "state/guard.h"
#include "state/lang_text.h"
#include "state/saturating.h"

namespace {

// Numbers of entries in the LangText table, so they must change together with that table.
enum Text {
    kAttackText = 39,
    kEarningText = 41,
    kHighestLevelText = 54,
    kDamageDescription = 58,
    kCriticalDescription = 59,
    kEarningDescription = 60,
    kOfflineDescription = 62,
    kSpeedDescription = 64,
    kOfflineText = 65,
    kCriticalText = 68,
    kSecondsText = 69,
    kSpeedText = 70,
};

constexpr int kFullCoolTime = 30;

// Hands out the owner's live list by reference: Buy assigns through it to change what is saved and
// what other rows read.
std::vector<ClsItemCreate::struItemList>& List() {
    return Required<ClsItemCreate>("ClsItemCreate").LstItemData;
}

std::string Percent(const BigInteger& value) {
    return text::FormatNumber(value, "#,##0") + "%";
}

}  // namespace

// Needs SetItem first. The starting idx_ of -1 becomes a huge unsigned index, and at() throws for
// it instead of reading outside the list.
void ClsItem::Load() {
    const auto& entry = List().at(static_cast<std::size_t>(idx_));
    NKind = entry.Kind;
    NLevel = entry.Level;
    NValue = entry.Value;
    NCondKind = entry.CondKind;
    NCond = entry.Cond;
    NCoolTime = entry.CoolTime;
}

// The form matters only for critical damage, whose label is spelled differently after a purchase.
// An unknown kind gives an empty text.
std::string ClsItem::EffectText(Form form) const {
    switch (NKind) {
        case item::kAttack:
            return LangText(kAttackText) + " :" + Percent(NValue);
        case item::kMoney:
            return LangText(kEarningText) + " :" + Percent(NValue);
        case item::kCriticalDamage:
            // The two fixed texts differ by a blank, as the game has always shown them.
            return (form == Form::SetUp ? "크리추공 :" : "크리 추공 :") + Percent(NValue);
        case item::kCriticalChance:
            return LangText(kCriticalText) + " :" + Percent(NValue);
        case item::kAttackSpeed:
            // The value counts hundredths of a second taken off the attack period: 25 is shown as
            // -0.25.
            return LangText(kSpeedText) + " : -" + text::FormatNumber(NValue.ToFloat() / 100.0f, "0.00") +
                   LangText(kSecondsText);
        case item::kOfflineMoney:
            return LangText(kOfflineText) + " :" + ClsComFun::BigIntDisplay(NValue);
        default:
            return "";
    }
}

std::string ClsItem::Description() const {
    switch (NKind) {
        case item::kAttack:
            return LangText(kDamageDescription);
        case item::kMoney:
            return LangText(kEarningDescription);
        case item::kCriticalDamage:
            return "크리추공";
        case item::kCriticalChance:
            return LangText(kCriticalDescription);
        case item::kAttackSpeed:
            return LangText(kSpeedDescription);
        case item::kOfflineMoney:
            return LangText(kOfflineDescription);
        default:
            return "";
    }
}

// Only these two kinds have a last level. The others go on until AtLimit stops the level counter
// itself in Buy.
bool ClsItem::IsMax() const {
    return (NKind == item::kCriticalChance || NKind == item::kAttackSpeed) && NLevel >= item::kMaxLockedLevel;
}

// The order of the tests decides the image: a finished item never shows a price state, and an item
// not yet bought shows "buy05" whether or not the purse covers it.
const char* ClsItem::ButtonImage() const {
    if (IsMax()) return "Max05";
    if (NValue <= 0) return "buy05";
    return isCondCheck() ? "UP05" : "UP04";
}

// Replaces the price with the highest-level text, so it has to run after anything that writes
// LblCond.
void ClsItem::ShowMax() {
    if (_spr != nullptr) _spr->imageName = "Max05";
    Show(LblCond, LangText(kHighestLevelText));
}

void ClsItem::SetItem(int idx) {
    GuardText("ClsItem::SetItem Error=", [&] {
        idx_ = idx;
        Load();
        Show(LblValue, EffectText(Form::SetUp));
        Show(LblLevel, std::to_string(NLevel));
        Show(LblCond, ClsComFun::BigIntDisplay(NCond));
        // Comes before the early return below, so that a finished item still gets its icons.
        ItemEnable();
        if (IsMax()) return ShowMax();
        // Before the first purchase there is no effect to show, so the description replaces the
        // text written above.
        if (NValue <= 0) Show(LblValue, Description());
        // A starting image that does not ask the purse; the check begun by StartCheckBtn replaces
        // it with ButtonImage's choice.
        if (_spr != nullptr) _spr->imageName = NValue <= 0 ? "buy05" : "UP05";
    });
}

void ClsItem::ItemEnable() {
    Guard("ClsItem", "ItemEnable", [&] {
        if (IconCond_ != nullptr) IconCond_->imageName = NCondKind == 2 ? "icon_theme1_55" : "icon_theme6_55";
        const bool coin = NKind == item::kMoney || NKind == item::kOfflineMoney;
        if (Icon_ != nullptr) Icon_->imageName = coin ? "icon_coin" : "Sword01";
    });
}

bool ClsItem::isCondCheck() const {
    return Quietly([&] { return purse::CanPay(NCondKind, NCond); });
}

// Takes the old price as an argument because NCond already holds the next one when Buy calls this.
void ClsItem::UpCal(const BigInteger& NCondBef) {
    Guard("ClsItem", "UpCal", [&] { purse::Pay(NCondKind, NCondBef); });
}

void ClsItem::OnClick(const engine::GameObject& tapped) {
    if (tapped.Name() != "SprItem") return;
    Guard("ClsItem", "OnClick", [&] { Buy(); });
}

void ClsItem::Buy() {
    // The owner's list may have been replaced since the row was shown (a cloud load).
    Load();
    if (IsMax()) return ShowMax();
    // Empty for a kind without a first purchase, and the tap then changes nothing.
    const auto first = item::FirstPurchaseOf(NKind);
    if (!first || AtLimit(NLevel) || !isCondCheck()) return;
    // Copied now, since both branches below overwrite NCond with the next price.
    const BigInteger paid = NCond;
    const bool firstPurchase = NLevel == 0;
    ++NLevel;
    // Level 0 has nothing to grow from, so the first purchase sets the value and the second price
    // from the table; later ones grow both.
    if (firstPurchase) {
        NValue = first->value;
        NCond = first->nextPrice;
    } else {
        Grow();
    }
    Show(LblValue, EffectText(Form::Bought));
    // Counts a long cool time down by one but never below 30: 45 becomes 44, while 30, 1 and the
    // initial -1 all give 30.
    NCoolTime = NCoolTime >= 2 ? std::max(NCoolTime - 1, kFullCoolTime) : kFullCoolTime;
    Show(LblLevel, std::to_string(NLevel));
    Show(LblCond, ClsComFun::BigIntDisplay(NCond));
    // The record is filled by position. It must be stored before the saves and before the offline
    // amount is read back from the list below.
    List().at(static_cast<std::size_t>(idx_)) = {NKind, NLevel, NValue, NCondKind, NCond, NCoolTime};
    UpCal(paid);
    Files().WriteFileFileItem();
    // The purse too, so that a crash now cannot give the item for free.
    Files().WriteFileGame();
    if (NKind == item::kOfflineMoney) {
        // Uses the kind as a list index, so the offline item has to stay at position
        // kOfflineMoney.
        ClsData::PlayGameInfo2.G_OfflineAmt = List().at(item::kOfflineMoney).Value;
        Files().WriteFileGame2();
    }
    // A running battle has to take over the new attack or attack period at once; without a battle
    // manager there is nothing to update.
    if (BattleManager::instance != nullptr) {
        if (NKind == item::kAttack) BattleManager::instance->SetNemoAttack();
        if (NKind == item::kAttackSpeed) BattleManager::instance->UnitSettingNemoSetUpCoolTime();
    }
    if (IsMax()) return ShowMax();
    if (_spr != nullptr) _spr->imageName = ButtonImage();
}

// Expects NLevel to be raised already: the growth of price and offline value is looked up for the
// level just reached. Attack speed gains 2 per level, so 20 becomes 22 and the label goes from
// -0.20 to -0.22.
void ClsItem::Grow() {
    const std::string_view price = item::PriceGrowth(NKind, NLevel);
    switch (NKind) {
        case item::kAttackSpeed:
            NValue += 2;
            break;
        case item::kOfflineMoney:
            NValue = ClsComFun::GetBIntI(NValue, item::OfflineValueGrowth(NLevel), true);
            break;
        default:
            NValue += 1;
            break;
    }
    NCond = ClsComFun::GetBIntI(NCond, price, true);
}

// The image is worked out from the row's copy, so a replaced list shows only after SetItem or Buy
// has loaded it again.
void ClsItem::StartCheckBtn() {
    checkBtn_.Start(*this, [this] {
        if (_spr != nullptr) _spr->imageName = ButtonImage();
    });
}
