/*
 * Shows one reward slot and pays it once its wait is over. SetAd copies an entry into the row, and
 * the copied NKind then selects the wait, the reward and the texts. While the panel is open, a
 * repeating SetRestTime redraws the wait and the button without touching the purse. A tap passes
 * through OnClick to CheckCond1, which tests the same shared wait, adds the reward, restarts the
 * wait and saves both.
 */
#include "progression/cls_ad.h"

#include <stdexcept>
#include <string>

#include "board/battle_manager.h"
#include "persistence/file_save_load.h"
#include "progression/cls_ad_cteate.h"
#include "progression/panel_rows.h"
#include "state/cls_com_fun.h"
#include "state/cls_data.h"
#include "state/guard.h"
#include "state/lang_text.h"

namespace {

enum Text {
    kCoinText = 36,
    kRedDiaText = 37,
    kBlueDiaText = 38,
    kGainText = 45,
    kViewAdText = 53,
    kNoAdText = 77,
};

// These match the Kind of the list entries. Slots 1 to 3 must stay consecutive, since SetAd tests
// them as a range.
enum Slot { kMoneySlot = 1, kRedDiaSlot = 2, kFragmentSlot = 3, kAllSlot = 4 };

// In seconds: 10800 / 3600 = 3 hours.
constexpr float kAllSlotWait = 10800;
constexpr ui::Color kWaitingTint{0.5f, 0.5f, 0.5f, 1};

// "Coin 100,000 Gain": the reward of one of slots 1 to 3.
std::string RewardText(int kind) {
    switch (kind) {
        case kMoneySlot:
            return LangText(kCoinText) + " " + ClsComFun::BigIntDisplay(ClsData::G_ADMoney) + " " +
                   LangText(kGainText);
        case kRedDiaSlot:
            return LangText(kRedDiaText) + " " + ClsComFun::BigIntDisplay(ClsData::G_ADRedDia) + " " +
                   LangText(kGainText);
        case kFragmentSlot:
            return LangText(kBlueDiaText) + " " + ClsComFun::BigIntDisplay(ClsData::G_ADFrag) + " " +
                   LangText(kGainText);
        default:
            return "";
    }
}

}  // namespace

// Points into the shared slot record, so a claim writes the very field that time away runs down:
// after a claim of slot 4 sets 10800, an hour away leaves 7200. Slot 4 uses the AD06 field, not
// one numbered 04.
float* ClsAd::Wait() const {
    auto& slots = ClsData::PlayAdInfo;
    switch (NKind) {
        case kMoneySlot:
            return &slots.G_AD01WaitTimeRest;
        case kRedDiaSlot:
            return &slots.G_AD02WaitTimeRest;
        case kFragmentSlot:
            return &slots.G_AD03WaitTimeRest;
        case kAllSlot:
            return &slots.G_AD06WaitTimeRest;
        default:
            return nullptr;
    }
}

void ClsAd::SetAd(int idx) {
    Guard("ClsAd", "", [&] {
        // An index outside the list, a negative one included, makes at() throw before any field of
        // the row has changed.
        const auto& entry = ClsAdCteate::instance->LstAdData.at(static_cast<std::size_t>(idx));
        NKind = entry.Kind;
        NLevel = entry.Level;
        NValue = entry.Value;
        NCondKind = entry.CondKind;
        NCond = entry.Cond;
        if (NKind == kAllSlot) {
            Show(LblKind, "NOAd");
            Show(LblValue, LangText(kNoAdText));
        } else if (NKind >= kMoneySlot && NKind <= kFragmentSlot) {
            Show(LblKind, LangText(kViewAdText));
            Show(LblValue, RewardText(NKind));
        }
        Show(LblRestTime, "");
    });
}

void ClsAd::CalADMoney() {
    BattleManager::instance->GetAdMoney();
}

void ClsAd::CheckCond1() {
    // A failure here used to vanish without a word; it is logged like every other.
    Guard("ClsAd", "CheckCond1", [&] {
        // A kind without a slot has no wait and pays nothing. A wait of exactly 0 is claimable,
        // while 0.5 still refuses the tap.
        float* wait = Wait();
        if (wait == nullptr || *wait > 0) return;
        auto& game = ClsData::PlayGameInfo;
        if (NKind == kAllSlot) {
            // The amounts as last computed, as when the panel was opened.
            game.G_Money += ClsData::G_ADMoney;
            game.G_RedDia += ClsData::G_ADRedDia;
            game.G_Fragment += ClsData::G_ADFrag;
            *wait = kAllSlotWait;
            Show(LblValue, LangText(kCoinText) + "=" + ClsComFun::BigIntDisplay(ClsData::G_ADMoney) + "," +
                               LangText(kRedDiaText) + "=" + ClsComFun::BigIntDisplay(ClsData::G_ADRedDia) +
                               "," + LangText(kBlueDiaText) + "=" +
                               ClsComFun::BigIntDisplay(ClsData::G_ADFrag));
        } else {
            // Must run before the switch, which pays from the G_AD amounts; slot 4 above skips
            // this step.
            CalADMoney();
            switch (NKind) {
                case kMoneySlot:
                    game.G_Money += ClsData::G_ADMoney;
                    *wait = ClsData::G_AD01WaitTime;
                    break;
                case kRedDiaSlot:
                    game.G_RedDia += ClsData::G_ADRedDia;
                    *wait = ClsData::G_AD02WaitTime;
                    break;
                // Only the fragment slot gets here: Wait() gave null for kinds that are no slot,
                // and slot 4 took the other branch.
                default:
                    game.G_Fragment += ClsData::G_ADFrag;
                    *wait = ClsData::G_AD03WaitTime;
                    break;
            }
            // Counts claims of slots 1 to 3 only; slot 4 leaves the counter alone.
            game.G_AdViewCount += 1;
            Show(LblValue, RewardText(NKind));
        }
        // The wait with the purse, every slot alike: a crash now must not pay the slot again.
        FileSaveLoad::instance->WriteFileGame();
        FileSaveLoad::instance->WriteFileAD();
    });
}

void ClsAd::SetRestTime() {
    Guard("ClsAd", "SetRestTime", [&] {
        const float* wait = Wait();
        if (wait == nullptr) return;
        NRestTime = *wait;
        Show(LblRestTime, ClsComFun::Timedisplay(NRestTime));
        const bool waiting = NRestTime > 0;
        // With an icon sprite, the icon shows the state and the button beneath is only tinted,
        // going back to sprBgColor when claimable. Without one, the button's own image changes
        // instead. Either sprite may be null.
        if (_sprtxt != nullptr) {
            if (_spr != nullptr) _spr->tint = waiting ? kWaitingTint : sprBgColor;
            _sprtxt->imageName = waiting             ? "Icon_100_100_Wait"
                                 : NKind == kAllSlot ? "icon_theme0_132"
                                                     : "Icon_100_100_Receive";
        } else if (_spr != nullptr) {
            _spr->imageName = waiting ? "Wait001" : NKind == kAllSlot ? "Receive00" : "Video00";
        }
    });
}

void ClsAd::OnClick(const engine::GameObject& tapped) {
    if (tapped.Name() != "SprAd") return;
    Guard("ClsAd", "OnClick", [&] { CheckCond1(); });
}

// Calling this again replaces the running routine, so reopening the panel does not stack up
// refreshes.
void ClsAd::StartCheckBtn() {
    checkBtn_.Start(*this, [this] { SetRestTime(); });
}
